/*
 * Reads a database's dictionary into the catalog where the translation looks names up, and writes
 * the SQL that creates a sequence. Names are stored in upper case. On SQLite a dot inside an
 * object's own name marks its schema, whereas PostgreSQL's names are joined from schema and
 * object.
 */
#include "dialect_objects.h"

namespace zavro::db {

DialectCatalog readPostgresCatalog(const NameReader& names) {
    DialectCatalog catalog;
    for (const QString& name : names("SELECT upper(nspname) FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
                                     "AND nspname <> 'information_schema'"))
        catalog.schemas.insert(name);
    for (const QString& name : names("SELECT upper(n.nspname) || '.' || upper(p.proname) FROM pg_proc p "
                                     "JOIN pg_namespace n ON n.oid = p.pronamespace "
                                     "WHERE n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> 'information_schema'"))
        catalog.routines.insert(name);
    // Tables of the public schema go in by bare name: public.parametros is PARAMETROS, while
    // zavro.parametros is ZAVRO.PARAMETROS.
    for (const QString& name : names("SELECT CASE WHEN table_schema = 'public' THEN upper(table_name) "
                                     "ELSE upper(table_schema) || '.' || upper(table_name) END "
                                     "FROM information_schema.tables WHERE table_schema NOT LIKE 'pg\\_%' "
                                     "AND table_schema <> 'information_schema'"))
        catalog.tables.insert(name);
    return catalog;
}

DialectCatalog readSqliteCatalog(const NameReader& names) {
    DialectCatalog catalog;
    for (const QString& name : names("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                     "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> 'ZV_SEQUENCES'")) {
        catalog.tables.insert(name.toUpper());
        // The schema is the text before the first dot: ZAVRO.A gives the schema ZAVRO, and a name
        // without a dot adds none.
        if (name.contains(u'.'))
            catalog.schemas.insert(name.section(u'.', 0, 0).toUpper());
        // A view named SCHEMA.PACKAGE.FUNCTION stands in for a table function.
        if (name.count(u'.') == 2)
            catalog.routines.insert(name.toUpper());
    }
    // UNION lists a name once, though a function may be registered for several argument counts.
    for (const QString& name : names("SELECT name FROM pragma_function_list WHERE name LIKE '%.%' "
                                     "UNION SELECT name FROM pragma_module_list WHERE name LIKE '%.%'")) {
        catalog.routines.insert(name.toUpper());
        catalog.schemas.insert(name.section(u'.', 0, 0).toUpper());
    }
    return catalog;
}

QStringList createSequenceSql(Dialect dialect, const QString& schema, const QString& name, long long start) {
    if (dialect == Dialect::Sqlite) {
        const QString full = (schema.isEmpty() ? name : schema + QLatin1Char('.') + name).toUpper();
        // The table must exist before the row goes in. LAST_VALUE starts one short: start 100
        // stores 99, and the default increment of 1 then leads to 100. Replacing an existing row
        // starts that sequence over, where CREATE SEQUENCE below would fail.
        return {QStringLiteral("CREATE TABLE IF NOT EXISTS ZV_SEQUENCES (NAME TEXT PRIMARY KEY, "
                               "LAST_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL DEFAULT 1)"),
                QStringLiteral("INSERT OR REPLACE INTO ZV_SEQUENCES (NAME, LAST_VALUE) VALUES ('%1', %2)")
                    .arg(QString(full).replace(QStringLiteral("'"), QStringLiteral("''")))
                    .arg(start - 1)};
    }
    // PostgreSQL and the production database read the same statement.
    const QString qualified = schema.isEmpty()
        ? QStringLiteral("\"%1\"").arg(name.toUpper())
        : QStringLiteral("\"%1\".\"%2\"").arg(schema.toUpper(), name.toUpper());
    return {QStringLiteral("CREATE SEQUENCE %1 START WITH %2").arg(qualified).arg(start)};
}

}  // namespace zavro::db
