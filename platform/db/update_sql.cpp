#include "update_sql.h"

#include "connection.h"
#include "database_error.h"
#include "query.h"

namespace zavro::db {

const QStringList& UpdateSql::statement(Kind kind) const {
    switch (kind) {
        case Kind::Insert: return insertSql;
        case Kind::Modify: return modifySql;
        case Kind::Delete: return deleteSql;
    }
    return modifySql;
}

UpdateSql::Bound UpdateSql::bind(Connection& connection, Kind kind, const Query& query) const {
    const QString sql = statement(kind).join(QLatin1Char('\n'));
    if (sql.trimmed().isEmpty())
        throw DatabaseError(DatabaseError::Category::Other,
                            QStringLiteral("No statement to %1 this record")
                                .arg(kind == Kind::Insert ? QStringLiteral("insert")
                                     : kind == Kind::Modify ? QStringLiteral("modify") : QStringLiteral("delete")));
    Bound bound{connection.translate(sql), {}, std::nullopt};
    for (const TranslatedPart& part : bound.translated.parts) {
        std::vector<std::pair<int, bool>> sources;
        for (const QString& parameter : part.parameters) {
            const bool old = parameter.startsWith(QStringLiteral("OLD_"), Qt::CaseInsensitive);
            const int index = query.fieldIndex(old ? parameter.mid(4) : parameter);
            if (index < 0)
                throw DatabaseError(DatabaseError::Category::Parameter,
                                    QStringLiteral("Parameter %1 names no field of the dataset").arg(parameter), QString(),
                                    sql);
            sources.emplace_back(index, old);
        }
        bound.sources.push_back(std::move(sources));
    }
    if (bound.translated.parts.size() == 1 && kind != Kind::Insert)
        bound.guard = kind == Kind::Modify ? WriteGuard::forModify(connection, sql, query) : WriteGuard::forDelete(sql);
    return bound;
}

void UpdateSql::apply(Connection& connection, const Bound& bound, const Row& current, const Row& original) {
    // The guard's read and the write go together: a record written outside a
    // transaction is written in one of its own.
    if (bound.guard && !connection.inTransaction()) {
        connection.inTransactionOfItsOwn([&] { apply(connection, bound, current, original); });
        return;
    }
    if (bound.guard)
        bound.guard->checkBefore(connection, current, original);
    for (std::size_t p = 0; p < bound.translated.parts.size(); ++p) {
        std::vector<Value> values;
        values.reserve(bound.sources[p].size());
        for (const auto& [index, old] : bound.sources[p]) {
            const Row& source = old ? original : current;
            const auto at = static_cast<std::size_t>(index);
            values.push_back(at < source.size() ? source[at] : Value());
        }
        const long long changed = connection.executePart(bound.translated.parts[p], values);
        if (bound.guard)
            bound.guard->checkAfter(changed);
    }
}

}  // namespace zavro::db
