#include "suite_database.h"

#include "ddl_renderer.h"
#include "suite_tables.h"

#include <db/database_error.h>

#include <QSet>

namespace zavro::suite {

namespace {

QSet<QString> schemasOf(const std::vector<TableDefinition>& tables) {
    QSet<QString> schemas;
    for (const TableDefinition& table : tables) {
        if (!table.schema.isEmpty())
            schemas.insert(table.schema);
    }
    return schemas;
}

void createTables(db::Connection& connection) {
    const db::Dialect dialect = connection.dialect();
    QStringList statements;
    if (dialect == db::Dialect::Postgres) {
        for (const QString& schema : schemasOf(suiteTables()))
            statements << QStringLiteral("CREATE SCHEMA \"%1\"").arg(schema);
    }
    for (const TableDefinition& table : suiteTables())
        statements << createTableSql(table, dialect);
    connection.executeNative(statements.join(QStringLiteral(";\n")));
}

void loadBaseRows(db::Connection& connection) {
    connection.execute(QStringLiteral("INSERT INTO DUAL (DUMMY) VALUES ('X')"));
    connection.execute(QStringLiteral("INSERT INTO ZAVRO.ZV_SCHEMA_VERSION (VERSAO) VALUES (:versao)"),
                       {{QStringLiteral("versao"), kSchemaVersion}});
}

}  // namespace

int installedSchemaVersion(db::Connection& connection) {
    const auto rows = connection.openRows(QStringLiteral("SELECT MAX(VERSAO) FROM ZAVRO.ZV_SCHEMA_VERSION"));
    std::vector<db::Row> read;
    rows->fetch(read, 1);
    return read.empty() ? 0 : static_cast<int>(read.front().front().toDouble());
}

SchemaState schemaState(db::Connection& connection) {
    connection.refreshCatalog();
    if (!connection.catalog().schemas.contains(QStringLiteral("ZAVRO")))
        return SchemaState::Empty;
    try {
        return installedSchemaVersion(connection) == kSchemaVersion ? SchemaState::Current
                                                                    : SchemaState::OtherVersion;
    } catch (const db::DatabaseError&) {
        return SchemaState::OtherVersion;
    }
}

void createSuiteDatabase(db::Connection& connection) {
    if (schemaState(connection) != SchemaState::Empty)
        throw db::DatabaseError(db::DatabaseError::Category::Other,
                                QStringLiteral("The database already holds a ZAVRO schema; nothing was created"));
    connection.startTransaction();
    try {
        createTables(connection);
        loadBaseRows(connection);
        connection.commit();
    } catch (...) {
        connection.rollback();
        connection.refreshCatalog();
        throw;
    }
}

}  // namespace zavro::suite
