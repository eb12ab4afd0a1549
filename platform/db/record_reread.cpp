/*
 * Reopens a query and finds its record again by comparing key values as text. The key must be
 * collected first, because reopening replaces the records it is read from.
 */
#include "record_reread.h"

#include "query.h"
#include "sql_lexer.h"

#include <utility>
#include <vector>

namespace zavro::db {

namespace {

// The fields a modify statement names through OLD_ parameters.
QStringList keyFields(const Query& query) {
    QStringList keys;
    if (query.updateObject == nullptr)
        return keys;
    // Joined with line breaks, so that a -- comment ends with its own line.
    for (const SqlToken& token : tokenize(query.updateObject->modifySql.join(QLatin1Char('\n')))) {
        if (!token.is(SqlToken::Kind::Parameter) || !token.text.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive))
            continue;
        // OLD_ID gives ID; a name that is no field of the query is dropped, and a repeated one
        // counts once.
        const QString field = token.text.mid(4);
        if (query.fieldIndex(field) >= 0 && !keys.contains(field, Qt::CaseInsensitive))
            keys << field;
    }
    return keys;
}

}  // namespace

bool readRecordAgain(Query& query) {
    if (!query.isActive())
        return false;
    const int position = query.recNo();
    std::vector<std::pair<QString, Value>> key;
    // The values as fetched, since an edit may have altered the key itself.
    for (const QString& field : keyFields(query))
        key.emplace_back(field, query.fieldByName(field).oldValue());
    query.reopen();
    if (key.empty()) {
        if (position >= 0)
            query.moveTo(position);
        // With fewer records than before, the old position may be out of reach.
        return position >= 0 && query.recNo() == position;
    }
    const auto matches = [&query, &key] {
        for (const auto& [field, value] : key)
            if (query.fieldByName(field).value().toString() != value.toString())
                return false;
        return true;
    };
    for (query.first(); !query.eof(); query.next())
        if (matches())
            return true;
    if (position >= 0)
        query.moveTo(position);
    return false;
}

}  // namespace zavro::db
