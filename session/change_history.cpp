#include "change_history.h"

#include <db/connection.h>
#include <db/query.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zavro::session {

namespace {

const QString kInsertHistory = QStringLiteral(
    "INSERT INTO ZAVRO_PEC.PARAMETROS_HISTORICO (DATA_ALTERACAO, USUARIO, CODIGO_EMPRESA, SEQUENCIAL_ITEM_GRUPO_ICMS, "
    "TABELA, CHAVE, COLUNA, OPERACAO, VALOR_ANTERIOR, VALOR_NOVO) VALUES (SYSDATE, USER, :CODIGO_EMPRESA, "
    ":SEQUENCIAL_ITEM_GRUPO_ICMS, :TABELA, :CHAVE, :COLUNA, :OPERACAO, :VALOR_ANTERIOR, :VALOR_NOVO)");

QString numberText(double number) {
    if (std::isfinite(number) && std::abs(number) < 1e15 && number == std::trunc(number))
        return QString::number(static_cast<long long>(number));
    QString text = QString::number(number, 'f', 10);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// The table a statement writes: INSERT INTO, UPDATE or DELETE [FROM] it.
QString writtenTable(const QStringList& statement) {
    static const QRegularExpression written(
        QStringLiteral(R"(^\s*(?:insert\s+into|update|delete\s+from|delete)\s+([A-Za-z0-9_$#."]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = written.match(statement.join(u' '));
    return match.hasMatch() ? match.captured(1).remove(u'"').toUpper() : QString();
}

// The fields a bound statement reads, as fetched (OLD_) or as they stand.
std::vector<int> fieldsOf(const db::UpdateSql::Bound& statement, bool old) {
    std::vector<int> fields;
    for (const auto& part : statement.sources) {
        for (const auto& [field, isOld] : part) {
            if (isOld == old && std::find(fields.begin(), fields.end(), field) == fields.end())
                fields.push_back(field);
        }
    }
    return fields;
}

const db::Value& at(const db::Row& row, int field) {
    static const db::Value none;
    return static_cast<std::size_t>(field) < row.size() ? row[static_cast<std::size_t>(field)] : none;
}

}  // namespace

db::Value historyText(const db::Value& value) {
    switch (value.type()) {
        case db::Value::Type::Null: return {};
        case db::Value::Type::Number: return numberText(value.toDouble());
        case db::Value::Type::Text: return value.toString();
        case db::Value::Type::DateTime: {
            const QString date = value.wallDate().toString(QStringLiteral("yyyy-MM-dd"));
            return value.wallTime() == QTime(0, 0)
                       ? date
                       : date + u' ' + value.wallTime().toString(QStringLiteral("HH:mm:ss"));
        }
        case db::Value::Type::Blob: return QStringLiteral("(%1 bytes)").arg(value.toBlob().size());
    }
    return {};
}

QString kindLetter(ColumnChange::Kind kind) {
    switch (kind) {
        case ColumnChange::Kind::Insert: return QStringLiteral("I");
        case ColumnChange::Kind::Change: return QStringLiteral("A");
        case ColumnChange::Kind::Delete: return QStringLiteral("E");
    }
    return {};
}

void writeHistory(db::Connection& database, const std::vector<ColumnChange>& changes) {
    if (changes.empty())
        return;
    const db::TranslatedPart& insert = database.translate(kInsertHistory).parts.front();
    for (const ColumnChange& change : changes) {
        std::vector<db::Value> values;
        values.reserve(insert.parameters.size());
        for (const QString& parameter : insert.parameters) {
            const QString name = parameter.toUpper();
            if (name == u"CODIGO_EMPRESA")
                values.push_back(change.company);
            else if (name == u"SEQUENCIAL_ITEM_GRUPO_ICMS")
                values.push_back(change.item);
            else if (name == u"TABELA")
                values.push_back(change.table);
            else if (name == u"CHAVE")
                values.push_back(change.key);
            else if (name == u"COLUNA")
                values.push_back(change.column);
            else if (name == u"OPERACAO")
                values.push_back(kindLetter(change.kind));
            else if (name == u"VALOR_ANTERIOR")
                values.push_back(historyText(change.before));
            else
                values.push_back(historyText(change.after));
        }
        // With the save's next statement or its commit: no round trip of its own.
        database.executeWithNext(insert, std::move(values));
    }
}

std::vector<ColumnChange> insertedColumns(const ColumnChange& row, const db::Parameters& columns) {
    std::vector<ColumnChange> changes;
    for (const auto& [column, value] : columns.entries()) {
        if (historyText(value).toString().isEmpty())
            continue;
        ColumnChange change = row;
        change.column = column.toUpper();
        change.kind = ColumnChange::Kind::Insert;
        change.before = {};
        change.after = value;
        changes.push_back(std::move(change));
    }
    return changes;
}

ChangeHistory::ChangeHistory(std::function<db::Value()> company) : company_(std::move(company)) {}

void ChangeHistory::watch(db::Query& query) { query.changeRecorder = this; }

const ChangeHistory::Shape& ChangeHistory::shapeOf(const db::Query& query) {
    if (const auto known = shapes_.find(&query); known != shapes_.end())
        return known->second;
    Shape shape;
    const db::UpdateSql& update = *query.updateObject;
    db::Connection& database = *query.connection();
    const auto bound = [&](db::UpdateSql::Kind kind) -> std::optional<db::UpdateSql::Bound> {
        if (update.statement(kind).join(QString()).trimmed().isEmpty())
            return std::nullopt;
        return update.bind(database, kind, query);
    };
    const auto deleting = bound(db::UpdateSql::Kind::Delete);
    const auto modifying = bound(db::UpdateSql::Kind::Modify);
    const auto inserting = bound(db::UpdateSql::Kind::Insert);
    for (const db::UpdateSql::Kind kind :
         {db::UpdateSql::Kind::Modify, db::UpdateSql::Kind::Insert, db::UpdateSql::Kind::Delete}) {
        if (shape.table.isEmpty())
            shape.table = writtenTable(update.statement(kind));
    }
    if (deleting)
        shape.key = fieldsOf(*deleting, true);
    if (shape.key.empty() && modifying)
        shape.key = fieldsOf(*modifying, true);
    if (inserting)
        shape.columns = fieldsOf(*inserting, false);
    else if (modifying)
        shape.columns = fieldsOf(*modifying, false);
    else
        for (int field = 0; field < query.fieldCount(); ++field)
            shape.columns.push_back(field);
    return shapes_.emplace(&query, std::move(shape)).first->second;
}

void ChangeHistory::recordWritten(const db::Query& query, db::UpdateSql::Kind kind,
                                  const db::UpdateSql::Bound& statement, const db::Row& before,
                                  const db::Row& after) {
    record(query, kind, fieldsOf(statement, false), before, after);
}

void ChangeHistory::recordDeleted(const db::Query& query) {
    db::Row row;
    for (int field = 0; field < query.fieldCount(); ++field)
        row.push_back(query.field(field).oldValue());
    record(query, db::UpdateSql::Kind::Delete, {}, row, row);
}

void ChangeHistory::record(const db::Query& query, db::UpdateSql::Kind kind, const std::vector<int>& written,
                           const db::Row& before, const db::Row& after) {
    const Shape& shape = shapeOf(query);
    const bool deleting = kind == db::UpdateSql::Kind::Delete;
    // The row as it stands after the save, or as it stood before its deletion.
    const db::Row& row = deleting ? before : after;
    const auto field = [&query, &row](const char* name) {
        const int index = query.fieldIndex(QLatin1String(name));
        return index < 0 ? std::optional<db::Value>() : std::optional<db::Value>(at(row, index));
    };
    ColumnChange base;
    base.table = shape.table;
    const std::optional<db::Value> company = field("CODIGO_EMPRESA");
    base.company = company ? *company : company_ ? company_() : db::Value();
    base.item = field("SEQUENCIAL_ITEM_GRUPO_ICMS").value_or(db::Value());
    QStringList key;
    for (const int index : shape.key)
        key << query.field(index).fieldName().toUpper() + u'=' + historyText(at(row, index)).toString();
    base.key = key.join(QStringLiteral(", "));
    base.kind = kind == db::UpdateSql::Kind::Insert ? ColumnChange::Kind::Insert
                : deleting                          ? ColumnChange::Kind::Delete
                                                    : ColumnChange::Kind::Change;
    std::vector<ColumnChange> changes;
    for (const int index : deleting ? shape.columns : written) {
        const db::Value old = kind == db::UpdateSql::Kind::Insert ? db::Value() : at(before, index);
        const db::Value now = deleting ? db::Value() : at(after, index);
        // Null and empty text are one value, as on every back-end.
        if (historyText(old).toString() == historyText(now).toString())
            continue;
        ColumnChange change = base;
        change.column = query.field(index).fieldName().toUpper();
        change.before = old;
        change.after = now;
        changes.push_back(std::move(change));
    }
    writeHistory(*query.connection(), changes);
}

}  // namespace zavro::session
