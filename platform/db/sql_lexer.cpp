/*
 * Cuts a statement into tokens in one pass from left to right and turns tokens back into text. The
 * first character, at times with the one after it, chooses the token's kind, and each branch moves
 * past at least one character, so the loop ends. Comments, strings and quoted names are taken
 * whole, so that nothing in them is mistaken for a symbol, keyword or parameter. Except for a
 * parameter's colon, every character lands in a token.
 */
#include "sql_lexer.h"

#include "database_error.h"

namespace zavro::db {

namespace {

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
// $ and # may continue a name but not start one: A$B is one word, while a leading # becomes a
// symbol.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Never returns, so callers can go on with the index they just checked.
[[noreturn]] void unterminated(const char* what, const QString& sql) {
    throw DatabaseError(DatabaseError::Category::Syntax,
                        QStringLiteral("Unterminated %1 in statement").arg(QLatin1String(what)),
                        QStringLiteral("42601"), sql);
}

}  // namespace

// A quoted "FETCH" is a QuotedName and matches no keyword.
bool SqlToken::isWord(QStringView upperKeyword) const {
    return kind == Kind::Word && text.compare(upperKeyword, Qt::CaseInsensitive) == 0;
}

SqlTokens tokenize(const QString& sql) {
    // The translation walks nested parentheses recursively; no statement of the
    // suite comes near this depth.
    constexpr int kMaximumNesting = 200;
    int nesting = 0;
    SqlTokens tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto add = [&](SqlToken::Kind kind, qsizetype from, qsizetype to) {
        tokens.push_back({kind, sql.mid(from, to - from)});
    };
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            add(SqlToken::Kind::Space, start, i);
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // The line break stays outside the comment and opens the next blank token.
            while (i < n && sql[i] != u'\n')
                ++i;
            add(SqlToken::Kind::Comment, start, i);
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                unterminated("comment", sql);
            i = end + 2;
            add(SqlToken::Kind::Comment, start, i);
        } else if (c == u'\'') {
            ++i;
            for (;;) {
                if (i >= n)
                    unterminated("string literal", sql);
                if (sql[i] == u'\'') {
                    // 'It''s' covers seven characters: the pair at offsets 3 and 4 is skipped as
                    // one quote, and the quote at 6, with none after it, ends the literal.
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            add(SqlToken::Kind::String, start, i);
        } else if (c == u'"') {
            const qsizetype end = sql.indexOf(u'"', i + 1);
            if (end < 0)
                unterminated("quoted name", sql);
            i = end + 1;
            add(SqlToken::Kind::QuotedName, start, i);
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            add(SqlToken::Kind::Word, start, i);
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
                ++i;
            // An exponent needs a digit after the e or its sign: 1.5e-3 is one number, but 1e is
            // the number 1 and the word e.
            if (i < n && (sql[i] == u'e' || sql[i] == u'E') && i + 1 < n &&
                (sql[i + 1].isDigit() ||
                 ((sql[i + 1] == u'+' || sql[i + 1] == u'-') && i + 2 < n && sql[i + 2].isDigit()))) {
                i += 2;
                while (i < n && sql[i].isDigit())
                    ++i;
            }
            add(SqlToken::Kind::Number, start, i);
        } else if (c == u':' && i + 1 < n && (isWordChar(sql[i + 1]))) {
            // Any word character may follow the colon, digits included; := has none and goes on to
            // the symbols. :ID is stored as ID.
            ++i;
            while (i < n && isWordChar(sql[i]))
                ++i;
            tokens.push_back({SqlToken::Kind::Parameter, sql.mid(start + 1, i - start - 1)});
        } else {
            static const QString twoCharSymbols[] = {QStringLiteral("||"), QStringLiteral("<>"),
                                                     QStringLiteral("!="), QStringLiteral("<="),
                                                     QStringLiteral(">="), QStringLiteral(":="),
                                                     QStringLiteral("^=")};
            // Two-character operators are tried first, or <= would come out as < and =. Any other
            // character becomes a symbol of its own, so none is refused.
            qsizetype length = 1;
            for (const QString& symbol : twoCharSymbols) {
                if (QStringView(sql).mid(i, 2) == symbol) {
                    length = 2;
                    break;
                }
            }
            i += length;
            add(SqlToken::Kind::Symbol, start, i);
            // Parentheses in strings and comments do not count. The 201st open level throws, with
            // at most 200 characters of the statement in the error.
            if (tokens.back().text == u"(" && ++nesting > kMaximumNesting)
                throw DatabaseError(DatabaseError::Category::Syntax,
                                    QStringLiteral("Statement nests parentheses more than %1 deep").arg(kMaximumNesting),
                                    QStringLiteral("54001"), sql.left(200));
            if (tokens.back().text == u")")
                --nesting;
        }
    }
    return tokens;
}

QString joinTokens(const SqlTokens& tokens) {
    QString text;
    // A parameter comes out as its bare name, since its token holds no colon.
    for (const SqlToken& token : tokens)
        text += token.text;
    return text;
}

// Expects a whole literal with both outer quotes, which are cut off before the doubled ones are
// halved.
QString stringLiteralValue(const SqlToken& token) {
    QString inner = token.text.mid(1, token.text.size() - 2);
    inner.replace(QStringLiteral("''"), QStringLiteral("'"));
    return inner;
}

// The reverse of stringLiteralValue(): It's becomes 'It''s'.
QString quoteStringLiteral(const QString& text) {
    QString quoted = text;
    quoted.replace(QStringLiteral("'"), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace zavro::db
