#include "like_rewrites.h"

#include <optional>

#include "sql_walk.h"

namespace zavro::db {

namespace {

// The first token of the operand that ends at `end`: a name (dotted or not),
// a literal, a parameter, or a parenthesised group with the call's name.
qsizetype operandStart(const SqlTokens& tokens, qsizetype end) {
    qsizetype start = end;
    if (tokens[end].isSymbol(u")")) {
        int depth = 0;
        for (start = end; start >= 0; --start) {
            if (tokens[start].isSymbol(u")"))
                ++depth;
            else if (tokens[start].isSymbol(u"(") && --depth == 0)
                break;
        }
        if (start < 0)
            return -1;
        const qsizetype name = previousSignificant(tokens, start - 1);
        if (name >= 0 && tokens[name].is(SqlToken::Kind::Word) && !isSqlKeyword(tokens[name].text.toUpper()))
            start = name;
        else
            return start;
    } else if (!tokens[end].is(SqlToken::Kind::Word) && !tokens[end].is(SqlToken::Kind::QuotedName) &&
               !tokens[end].is(SqlToken::Kind::String) && !tokens[end].is(SqlToken::Kind::Number) &&
               !tokens[end].is(SqlToken::Kind::Parameter)) {
        return -1;
    }
    // Qualifiers before a name: schema.table.column, package.routine(...).
    for (;;) {
        const qsizetype dot = previousSignificant(tokens, start - 1);
        if (dot < 0 || !tokens[dot].isSymbol(u"."))
            return start;
        const qsizetype part = previousSignificant(tokens, dot - 1);
        if (part < 0 || !(tokens[part].is(SqlToken::Kind::Word) || tokens[part].is(SqlToken::Kind::QuotedName)))
            return start;
        start = part;
    }
}

// End of a LIKE pattern: operands joined by arithmetic or "||", or -1.
qsizetype patternEnd(const SqlTokens& tokens, qsizetype at) {
    qsizetype end = -1;
    for (qsizetype i = nextSignificant(tokens, at);;) {
        if (i < size(tokens) && (tokens[i].isSymbol(u"-") || tokens[i].isSymbol(u"+")))
            i = nextSignificant(tokens, i + 1);
        const qsizetype stop = primaryEnd(tokens, i);
        if (stop < 0)
            return end;
        end = stop;
        const qsizetype op = nextSignificant(tokens, end);
        if (op >= size(tokens) || !(tokens[op].isSymbol(u"+") || tokens[op].isSymbol(u"-") ||
                                    tokens[op].isSymbol(u"*") || tokens[op].isSymbol(u"/") || tokens[op].isSymbol(u"||")))
            return end;
        i = nextSignificant(tokens, op + 1);
    }
}

// The last token of the operand left of the LIKE at `like` (a NOT before it skipped), or -1.
qsizetype leftOfLike(const SqlTokens& tokens, qsizetype like) {
    qsizetype left = previousSignificant(tokens, like - 1);
    if (left >= 0 && tokens[left].isWord(u"NOT"))
        left = previousSignificant(tokens, left - 1);
    return left;
}

// PostgreSQL reads a backslash in a LIKE pattern as an escape; the production
// database has no escape character unless ESCAPE names one.
SqlTokens addEmptyEscapes(const SqlTokens& tokens) {
    SqlTokens out = tokens;
    for (qsizetype i = 0; i < size(out); ++i) {
        if (!out[i].isWord(u"LIKE"))
            continue;
        const qsizetype left = leftOfLike(out, i);
        if (left < 0 || out[left].isSymbol(u"(") || out[left].isSymbol(u","))
            continue;  // no operator: CREATE TABLE t (LIKE u)
        const qsizetype end = patternEnd(out, i + 1);
        if (end < 0)
            continue;
        const qsizetype after = nextSignificant(out, end);
        if (after < size(out) && out[after].isWord(u"ESCAPE"))
            continue;
        // Native: the emitter would read a plain '' as NULL.
        out.insert(out.begin() + end, {space(), word(QStringLiteral("ESCAPE")), space(),
                                       SqlToken{SqlToken::Kind::Native, QStringLiteral("''")}});
        i = end + 3;
    }
    return out;
}

}  // namespace

SqlTokens rewriteLikeOperands(const SqlTokens& tokens) {
    SqlTokens out = addEmptyEscapes(tokens);
    for (qsizetype i = 0; i < size(out); ++i) {
        if (!out[i].isWord(u"LIKE"))
            continue;
        const qsizetype end = leftOfLike(out, i);
        if (end < 0 || (out[end].is(SqlToken::Kind::Word) && isSqlKeyword(out[end].text.toUpper())))
            continue;
        const qsizetype start = operandStart(out, end);
        if (start < 0)
            continue;
        out.insert(out.begin() + end + 1, symbol(QStringLiteral(")")));
        out.insert(out.begin() + start, {word(QStringLiteral("ZV_TO_CHAR")), symbol(QStringLiteral("("))});
        i += 3;
    }
    return out;
}

namespace {

// The fixed start of a LIKE pattern made of plain characters and trailing
// percent signs; nothing for any other pattern.
std::optional<QString> plainPrefix(const SqlToken& pattern) {
    if (!pattern.is(SqlToken::Kind::String))
        return std::nullopt;
    QString text = pattern.text.mid(1, pattern.text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (!text.endsWith(QLatin1Char('%')))
        return std::nullopt;
    while (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    if (text.isEmpty() || text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_')))
        return std::nullopt;
    return text;
}

SqlToken stringToken(const QString& text) {
    return {SqlToken::Kind::String, QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
                                        QLatin1Char('\'')};
}

bool isCaseCall(const SqlTokens& tokens, qsizetype start, qsizetype end) {
    if (!tokens[end].isSymbol(u")") || !(tokens[start].isWord(u"UPPER") || tokens[start].isWord(u"LOWER")))
        return false;
    const qsizetype before = previousSignificant(tokens, start - 1);
    return before < 0 || !tokens[before].isSymbol(u".");
}

}  // namespace

SqlTokens addLikePrefixRanges(const SqlTokens& tokens) {
    SqlTokens out;
    for (qsizetype i = 0; i < size(tokens); ++i) {
        const qsizetype pattern = nextSignificant(tokens, i + 1);
        const qsizetype end = previousSignificant(tokens, i - 1);
        const qsizetype after = pattern < size(tokens) ? nextSignificant(tokens, pattern + 1) : size(tokens);
        const qsizetype start = tokens[i].isWord(u"LIKE") && end >= 0 ? operandStart(tokens, end) : -1;
        const std::optional<QString> prefix =
            start >= 0 && pattern < size(tokens) ? plainPrefix(tokens[pattern]) : std::nullopt;
        if (!prefix || !isCaseCall(tokens, start, end) || (after < size(tokens) && tokens[after].isWord(u"ESCAPE"))) {
            out.push_back(tokens[i]);
            continue;
        }
        QString upperBound = *prefix;
        upperBound.back() = QChar(upperBound.back().unicode() + 1);
        // The operand is already in `out`: take it out and write the wider condition.
        const SqlTokens operand(tokens.begin() + start, tokens.begin() + end + 1);
        out.resize(out.size() - static_cast<std::size_t>(i - start));
        out.push_back(symbol(QStringLiteral("(")));
        append(out, operand);
        append(out, {space(), word(QStringLiteral("LIKE")), space(), tokens[pattern], space(), word(QStringLiteral("AND")), space()});
        append(out, operand);
        append(out, {space(), symbol(QStringLiteral(">=")), space(), stringToken(*prefix), space(), word(QStringLiteral("AND")), space()});
        append(out, operand);
        append(out, {space(), symbol(QStringLiteral("<")), space(), stringToken(upperBound), symbol(QStringLiteral(")"))});
        i = pattern;
    }
    return out;
}

}  // namespace zavro::db
