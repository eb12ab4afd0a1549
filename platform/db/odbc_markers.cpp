/*
 * Cuts a translated statement at its placeholders and joins it again with ODBC markers. Working on
 * tokens rather than characters leaves a question mark inside a string literal alone.
 */
#include "odbc_markers.h"

#include "sql_lexer.h"

namespace zavro::db::odbc {

MarkedStatement::MarkedStatement(const QString& translatedText) {
    const SqlTokens tokens = tokenize(translatedText);
    QString piece;
    int plainMarkers = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const SqlToken& token = tokens[i];
        if (token.isSymbol(u"$") || token.isSymbol(u"?")) {
            const bool numbered = i + 1 < tokens.size() && tokens[i + 1].is(SqlToken::Kind::Number) &&
                                  !tokens[i + 1].text.contains(u'.');
            if (numbered || token.isSymbol(u"?")) {
                // Values count from zero, so "a = $1 OR b = $1" gives values 0 and 0 around three
                // pieces, the last one empty. A plain ? takes the next value in order, and a $
                // without a whole number after it stays text.
                valueOfMarker_.push_back(numbered ? tokens[++i].text.toInt() - 1 : plainMarkers++);
                pieces_ << piece;
                piece.clear();
                continue;
            }
        }
        // The lexer keeps a parameter's name without its colon (here only a PostgreSQL cast, "::type").
        piece += token.is(SqlToken::Kind::Parameter) ? QLatin1Char(':') + token.text : token.text;
    }
    pieces_ << piece;
}

QString MarkedStatement::text(const QStringList& markerTypes) const {
    QString text = pieces_.front();
    for (int marker = 0; marker < markers(); ++marker) {
        const QString type = marker < markerTypes.size() ? markerTypes[marker] : QString();
        text += type.isEmpty() ? QStringLiteral("?") : QStringLiteral("CAST(? AS %1)").arg(type);
        text += pieces_[marker + 1];
    }
    return text;
}

}  // namespace zavro::db::odbc
