/*
 * Creates the suite's database from the table definitions, brings an older one up to
 * kSchemaVersion, and tells which of the two a connection needs. schemaState is the gate: both
 * public operations ask it before they open a transaction and throw when the answer does not fit.
 * The helpers then work inside that transaction, and a failure rolls back, refreshes the catalog
 * and rethrows. The row in ZAVRO.ZV_SCHEMA_VERSION links the runs: creation writes it and a later
 * upgrade reads it.
 */
#include "suite_database.h"

#include "ddl_renderer.h"
#include "suite_tables.h"

#include <db/database_error.h>

#include <QFile>
#include <QSet>

namespace zavro::suite {

namespace {

// The PostgreSQL routines, created with the schema.
QString postgresRoutinesSql() {
    QFile file(QStringLiteral(":/suite_db/routines/postgres.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DatabaseError(db::DatabaseError::Category::Other, QStringLiteral("The PostgreSQL routines are missing"));
    return QString::fromUtf8(file.readAll());
}

// A set, because tables can share a schema and a second CREATE SCHEMA for the same name would
// fail.
QSet<QString> schemasOf(const std::vector<TableDefinition>& tables) {
    QSet<QString> schemas;
    for (const TableDefinition& table : tables) {
        if (!table.schema.isEmpty())
            schemas.insert(table.schema);
    }
    return schemas;
}

// The tables and indexes that came after `version`.
void createObjectsSince(db::Connection& connection, int version) {
    const db::Dialect dialect = connection.dialect();
    QStringList statements;
    for (const TableDefinition& table : suiteTables()) {
        // With version 6, a table marked since 7 is created, while one left at the default 1 is
        // skipped because the database already has it.
        if (table.since > version && !table.isView() && table.existsOn(dialect))
            statements << createTableSql(table, dialect);
    }
    for (const IndexDefinition& index : suiteIndexes()) {
        if (index.since > version)
            statements << createIndexSql(index, dialect);
    }
    // With nothing to add, no empty script is sent.
    if (!statements.isEmpty())
        connection.executeNative(statements.join(QStringLiteral(";\n")));
}

// Tables first, then the views (whose text is translated, so the schemas
// must already be known), then the server's routines, which read both.
void createObjects(db::Connection& connection) {
    const db::Dialect dialect = connection.dialect();
    QStringList statements;
    if (dialect == db::Dialect::Postgres) {
        for (const QString& schema : schemasOf(suiteTables()))
            statements << QStringLiteral("CREATE SCHEMA \"%1\"").arg(schema);
    }
    // suiteTables lists parents before children, so a foreign key finds its target already created
    // as the script runs in order.
    for (const TableDefinition& table : suiteTables()) {
        if (!table.isView() && table.existsOn(dialect))
            statements << createTableSql(table, dialect);
    }
    connection.executeNative(statements.join(QStringLiteral(";\n")));
    for (const IndexDefinition& index : suiteIndexes())
        connection.executeNative(createIndexSql(index, dialect));
    for (const TableDefinition& view : suiteTables()) {
        if (view.isView() && view.existsOn(dialect))
            connection.executeNative(createViewSql(view, connection.translate(view.viewSql).parts.front().text, dialect));
    }
    if (dialect == db::Dialect::Postgres)
        connection.executeNative(postgresRoutinesSql());
    // The first dot splits the name: A.B gives schema A and sequence B.
    for (const QString& sequence : suiteSequences())
        connection.createSequence(sequence.section(u'.', 0, 0), sequence.section(u'.', 1));
}

// The demo data: production-dialect statements, one per line that ends with ';'.
void loadDemoData(db::Connection& connection) {
    QFile file(QStringLiteral(":/suite_db/demo/demo.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw db::DatabaseError(db::DatabaseError::Category::Other, QStringLiteral("The demo data is missing"));
    QString statement;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.trimmed().startsWith(QStringLiteral("--")))
            continue;
        // Lines gather until one ends with ';', so a statement may span several lines and a ';' in
        // the middle of a line does not split it. A line of data that happens to end with ';'
        // would end the statement there.
        statement += line + u'\n';
        if (line.trimmed().endsWith(u';')) {
            statement = statement.trimmed();
            // The trim has put the closing ';' last, so this removes exactly that character.
            statement.chop(1);
            connection.execute(statement);
            statement.clear();
        }
    }
}

// Must follow createObjects, which makes both tables. It writes a single version row, and
// upgradeSuiteDatabase relies on that when it updates without a WHERE.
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
    // A result without rows counts as version 0, which is below kOldestUpgradableVersion and
    // therefore not upgradable.
    return read.empty() ? 0 : static_cast<int>(read.front().front().toDouble());
}

SchemaState schemaState(db::Connection& connection) {
    // Read again first, so that the decision rests on the tables as they are now.
    connection.refreshCatalog();
    const QSet<QString>& tables = connection.catalog().tables;
    if (tables.isEmpty())
        return SchemaState::Empty;
    if (!tables.contains(QStringLiteral("ZAVRO.ZV_SCHEMA_VERSION")))
        return SchemaState::OtherVersion;
    try {
        const int version = installedSchemaVersion(connection);
        if (version == kSchemaVersion)
            return SchemaState::Current;
        // With 6 as the oldest and 7 as the current version, 6 is Upgradable, while 5 and 8 are
        // OtherVersion.
        return version >= kOldestUpgradableVersion && version < kSchemaVersion ? SchemaState::Upgradable
                                                                               : SchemaState::OtherVersion;
    } catch (const db::DatabaseError&) {
        // A version table that cannot be read counts as another version, so neither creation nor
        // upgrade goes ahead.
        return SchemaState::OtherVersion;
    }
}

void createSuiteDatabase(db::Connection& connection) {
    if (schemaState(connection) != SchemaState::Empty)
        throw db::DatabaseError(db::DatabaseError::Category::Other,
                                QStringLiteral("The database already holds a ZAVRO schema; nothing was created"));
    connection.startTransaction();
    try {
        createObjects(connection);
        loadBaseRows(connection);
        loadDemoData(connection);
        connection.commit();
    } catch (...) {
        connection.rollback();
        // The rollback takes the new objects away, so the catalog is read again to match.
        connection.refreshCatalog();
        throw;
    }
}

int upgradeSuiteDatabase(db::Connection& connection) {
    if (schemaState(connection) != SchemaState::Upgradable)
        throw db::DatabaseError(db::DatabaseError::Category::Other,
                                QStringLiteral("The database holds no suite schema this build upgrades; nothing was changed"));
    // Read before the UPDATE below overwrites it: it decides which objects are created and is the
    // value returned.
    const int found = installedSchemaVersion(connection);
    connection.startTransaction();
    try {
        createObjectsSince(connection, found);
        connection.execute(QStringLiteral("UPDATE ZAVRO.ZV_SCHEMA_VERSION SET VERSAO = :versao"),
                           {{QStringLiteral("versao"), kSchemaVersion}});
        connection.commit();
    } catch (...) {
        connection.rollback();
        connection.refreshCatalog();
        throw;
    }
    connection.refreshCatalog();
    return found;
}

}  // namespace zavro::suite
