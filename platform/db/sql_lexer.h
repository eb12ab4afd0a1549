#pragma once

#include <QString>

#include <vector>

namespace zavro::db {

// Tokens of a statement in the production dialect. Whitespace and comments are
// kept, so that a statement can be rebuilt around the tokens that change.
struct SqlToken {
    enum class Kind {
        Space,
        Comment,
        String,       // '...' with inner quotes doubled, text kept raw
        QuotedName,   // "..."
        Word,         // identifier or keyword, text as written
        Number,
        Parameter,    // :name or :1, text without the colon
        Symbol,       // ( ) , . ; || and the other operators
        Native,       // back-end text the translation wrote, emitted as is
    };
    Kind kind;
    QString text;

    bool is(Kind k) const { return kind == k; }
    bool isSymbol(QStringView symbol) const { return kind == Kind::Symbol && text == symbol; }
    // Case-insensitive comparison of a word with an upper-case keyword.
    bool isWord(QStringView upperKeyword) const;
    bool isBlank() const { return kind == Kind::Space || kind == Kind::Comment; }
};

using SqlTokens = std::vector<SqlToken>;

// Splits a statement into tokens; throws DatabaseError (Syntax) for an
// unterminated string, quoted name or comment.
SqlTokens tokenize(const QString& sql);

QString joinTokens(const SqlTokens& tokens);

// The value of a string literal token ('It''s' -> It's).
QString stringLiteralValue(const SqlToken& token);
// A string literal for any text, quotes doubled.
QString quoteStringLiteral(const QString& text);

}  // namespace zavro::db
