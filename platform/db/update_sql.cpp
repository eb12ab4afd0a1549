#include "update_sql.h"

#include "connection.h"
#include "database_error.h"
#include "query.h"
#include "sql_lexer.h"

namespace zavro::db {

const QStringList& UpdateSql::statement(Kind kind) const {
    switch (kind) {
        case Kind::Insert: return insertSql;
        case Kind::Modify: return modifySql;
        case Kind::Delete: return deleteSql;
    }
    return modifySql;
}

void UpdateSql::apply(Connection& connection, Kind kind, const Query& query, const Row& current,
                      const Row& original) const {
    const QString sql = statement(kind).join(QLatin1Char('\n'));
    if (sql.trimmed().isEmpty())
        throw DatabaseError(DatabaseError::Category::Other,
                            QStringLiteral("No statement to %1 this record")
                                .arg(kind == Kind::Insert ? QStringLiteral("insert")
                                     : kind == Kind::Modify ? QStringLiteral("modify") : QStringLiteral("delete")));
    Parameters parameters;
    for (const SqlToken& token : tokenize(sql)) {
        if (!token.is(SqlToken::Kind::Parameter) || parameters.contains(token.text))
            continue;
        const bool old = token.text.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive);
        const QString fieldName = old ? token.text.mid(4) : token.text;
        const int index = query.fieldIndex(fieldName);
        if (index < 0)
            throw DatabaseError(DatabaseError::Category::Parameter,
                                QStringLiteral("Parameter %1 names no field of the dataset").arg(token.text), QString(), sql);
        const Row& source = old ? original : current;
        parameters.set(token.text, index < static_cast<int>(source.size()) ? source[index] : Value());
    }
    connection.execute(sql, parameters);
}

}  // namespace zavro::db
