/*
 * Builds CREATE statements as text and runs none of them. createTableSql joins one line per
 * column, made by columnSql, with the key clauses, while the index and view functions fill a
 * single template. Table names go through tableName everywhere, so a table is spelled alike in its
 * own statement, in an index and in a foreign key. The dialect is handed down to the helpers that
 * depend on it, and nothing is kept between calls.
 */
#include "ddl_renderer.h"

#include <QStringList>

#include <algorithm>

namespace zavro::suite {

// The 0 fills the length, which columnSql reads for Text columns only.
ColumnDefinition number(const QString& name, bool notNull) { return {name, ColumnType::Number, 0, notNull}; }
ColumnDefinition text(const QString& name, int length, bool notNull) { return {name, ColumnType::Text, length, notNull}; }
ColumnDefinition date(const QString& name, bool notNull) { return {name, ColumnType::Date, 0, notNull}; }
ColumnDefinition clob(const QString& name) { return {name, ColumnType::Clob, 0, false}; }
ColumnDefinition blob(const QString& name) { return {name, ColumnType::Blob, 0, false}; }

namespace {

// Quoting keeps the upper case of the names, which PostgreSQL would otherwise fold to lower case.
// The name goes in unchanged, so it must not contain a double quote.
QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// ZAVRO_PEC.PARAMETROS becomes the single identifier "ZAVRO_PEC.PARAMETROS" on SQLite and
// "ZAVRO_PEC"."PARAMETROS" on PostgreSQL. A name without a dot is quoted whole on both.
QString tableName(const QString& qualified, db::Dialect dialect) {
    if (dialect == db::Dialect::Sqlite)
        return quoted(qualified);
    const QStringList parts = qualified.split(u'.');
    if (parts.size() == 1)
        return quoted(qualified);
    return quoted(parts.value(0)) + QLatin1Char('.') + quoted(parts.value(1));
}

QString quotedList(const QStringList& names) {
    QStringList out;
    for (const QString& name : names)
        out << quoted(name);
    return out.join(QStringLiteral(", "));
}

// PostgreSQL numbers new rows from a sequence of the table's own.
QString autoKeySequence(const TableDefinition& table, db::Dialect dialect) {
    return tableName(table.schema + QLatin1Char('.') + table.name + QStringLiteral("_SEQ"), dialect);
}

QString columnSql(const TableDefinition& table, const ColumnDefinition& column, db::Dialect dialect) {
    const bool pg = dialect == db::Dialect::Postgres;
    QString type;
    switch (column.type) {
        case ColumnType::Number: type = QStringLiteral("NUMERIC"); break;
        case ColumnType::Text: type = QStringLiteral("VARCHAR(%1)").arg(column.length); break;
        case ColumnType::Date: type = pg ? QStringLiteral("TIMESTAMP(0)") : QStringLiteral("DATE"); break;
        case ColumnType::Clob: type = pg ? QStringLiteral("TEXT") : QStringLiteral("CLOB"); break;
        case ColumnType::Blob: type = pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB"); break;
    }
    // An auto key returns early with its own type and PRIMARY KEY, so the type chosen above and
    // notNull play no part. SQLite numbers rows by itself only when the type is exactly INTEGER;
    // NUMERIC PRIMARY KEY would not do it.
    if (column.autoKey)
        return quoted(column.name) + (pg ? QStringLiteral(" NUMERIC DEFAULT nextval('%1') PRIMARY KEY")
                                               .arg(autoKeySequence(table, dialect))
                                         : QStringLiteral(" INTEGER PRIMARY KEY"));
    QString sql = quoted(column.name) + QLatin1Char(' ') + type;
    if (column.notNull)
        sql += QStringLiteral(" NOT NULL");
    // SQLite does not enforce declared lengths: a check does, with the same meaning.
    if (!pg && column.type == ColumnType::Text)
        sql += QStringLiteral(" CONSTRAINT \"value too long for %1\" CHECK (length(%2) <= %3)")
                   .arg(column.name, quoted(column.name))
                   .arg(column.length);
    return sql;
}

QString qualifiedName(const TableDefinition& table, db::Dialect dialect) {
    return tableName(table.schema.isEmpty() ? table.name : table.schema + QLatin1Char('.') + table.name, dialect);
}

}  // namespace

QString createIndexSql(const IndexDefinition& index, db::Dialect dialect) {
    // PostgreSQL puts an index in its table's schema and accepts no schema in the name here, so
    // only SQLite gets the qualified form.
    const QString name = dialect == db::Dialect::Sqlite ? quoted(index.schema + QLatin1Char('.') + index.name)
                                                        : quoted(index.name);
    // Reads the first column, so an index with this flag needs at least one; parseSchema refuses
    // an index line without columns.
    const QString rows =
        index.firstColumnPresent ? QStringLiteral(" WHERE %1 IS NOT NULL").arg(quoted(index.columns.front())) : QString();
    return QStringLiteral("CREATE INDEX %1 ON %2 (%3)%4")
        .arg(name, tableName(index.table, dialect), quotedList(index.columns), rows);
}

QString createViewSql(const TableDefinition& view, const QString& translatedSelect, db::Dialect dialect) {
    // Both texts go in through one arg call, so a "%1" inside the SELECT itself is left alone.
    return QStringLiteral("CREATE VIEW %1 AS %2").arg(qualifiedName(view, dialect), translatedSelect);
}

QString createTableSql(const TableDefinition& table, db::Dialect dialect) {
    QStringList lines;
    // Each column is copied because notNull is adjusted for the output only; the caller's
    // definition stays as it was.
    for (ColumnDefinition column : table.columns) {
        // SQLite would let NULL into a key column that does not say NOT NULL.
        column.notNull = column.notNull || table.primaryKey.contains(column.name);
        lines << columnSql(table, column, dialect);
    }
    const bool autoKey = std::any_of(table.columns.begin(), table.columns.end(),
                                     [](const ColumnDefinition& column) { return column.autoKey; });
    // An auto key column already says PRIMARY KEY on its own line, and a table may have only one
    // such clause.
    if (!table.primaryKey.isEmpty() && !autoKey)
        lines << QStringLiteral("PRIMARY KEY (%1)").arg(quotedList(table.primaryKey));
    // PostgreSQL wants the referenced table to exist by the time this statement runs, so the
    // caller's order of tables matters there.
    for (const ForeignKey& key : table.foreignKeys)
        lines << QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)")
                     .arg(quotedList(key.columns), tableName(key.table, dialect), quotedList(key.referenced));
    const QString create = QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
                               .arg(qualifiedName(table, dialect), lines.join(QStringLiteral(",\n  ")));
    // The sequence comes first because the column default names it. The caller then gets two
    // statements in one string, separated by a semicolon.
    if (autoKey && dialect == db::Dialect::Postgres)
        return QStringLiteral("CREATE SEQUENCE %1;\n").arg(autoKeySequence(table, dialect)) + create;
    return create;
}

}  // namespace zavro::suite
