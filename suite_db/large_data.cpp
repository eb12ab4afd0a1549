/*
 * Fills the tables with set-based INSERT ... SELECT statements over a generated series of numbers,
 * so that no row passes through this program. Keys and varied values are computed from the row
 * number i, which makes the generated values repeatable apart from the item keys drawn from a
 * sequence. All inserts share one transaction, and statements that refer to earlier rows come
 * after them.
 */
#include "large_data.h"

namespace zavro::suite {

namespace {

// Rows numbered 1..count, in each back-end's own way of making them.
QString numbered(db::Dialect dialect, int count) {
    // Both forms are a FROM item with a column i. The count should be at least 1: below that the
    // PostgreSQL series is empty, while the recursive query still yields its first row.
    if (dialect == db::Dialect::Postgres)
        return QStringLiteral("generate_series(1, %1) AS n(i)").arg(count);
    return QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i FROM n) AS n")
        .arg(count);
}

QString table(db::Dialect dialect, const char* schema, const char* name) {
    return dialect == db::Dialect::Postgres ? QStringLiteral("\"%1\".\"%2\"").arg(QLatin1String(schema), QLatin1String(name))
                                            : QStringLiteral("\"%1.%2\"").arg(QLatin1String(schema), QLatin1String(name));
}

}  // namespace

void generateLargeData(db::Connection& connection, const LargeDataSizes& sizes) {
    const db::Dialect d = connection.dialect();
    // Company codes are 1000 + i, so 100 companies get 1001 to 1100. The next three inserts must
    // use the same base and count, or parameters and user rights would not match the companies. A
    // second run would generate the same codes again.
    const int firstCompany = 1000;
    connection.startTransaction();
    try {
        connection.executeNative(
            QStringLiteral("INSERT INTO %1 (\"CODIGO_EMPRESA\", \"RAZAO_SOCIAL\") SELECT %2 + i, 'Empresa Gerada ' || i FROM %3")
                .arg(table(d, "ZAVRO_FIS", "EMPRESA")).arg(firstCompany).arg(numbered(d, sizes.companies)));
        connection.executeNative(
            QStringLiteral("INSERT INTO %1 (\"CODIGO_EMPRESA\", \"TIPO_FORMULARIO_RELATORIO_SIF\", \"MODELO_NPR\", "
                           "\"DIAS_LIMITE_ABATE\", \"NATUREZA_DENTRO_ESTADO\") SELECT %2 + i, 'P', 0, 3, 1.101 FROM %3")
                .arg(table(d, "ZAVRO_PEC", "PARAMETROS")).arg(firstCompany).arg(numbered(d, sizes.companies)));
        connection.executeNative(QStringLiteral("INSERT INTO %1 (\"USUARIO\", \"CODIGO_EMPRESA\") SELECT %2, %3 + i FROM %4")
                                     .arg(table(d, "ZAVRO", "USUARIO_EMPRESA"),
                                          d == db::Dialect::Postgres ? QStringLiteral("upper(session_user)")
                                                                     : QStringLiteral("ZV_USER()"))
                                     .arg(firstCompany)
                                     .arg(numbered(d, sizes.companies)));
        // QString::arg has no escape for %%, so the doubled signs pass through it and the final
        // replace turns them into SQL's modulo operator. Row 500 gets key 1500, code 100500,
        // PRODUTO_CUPIM 1 and group 1; row 501 gets 0 and group 2.
        connection.executeNative(
            QStringLiteral("INSERT INTO %1 (\"SEQUENCIAL_PRODUTO\", \"CODIGO_PRODUTO\", \"DESCRICAO\", \"PRODUTO_CUPIM\", "
                           "\"SEQUENCIAL_GRUPO_ICMS\") SELECT 1000 + i, 100000 + i, 'Produto Gerado ' || i, "
                           "CASE WHEN i %% 500 = 0 THEN 1 ELSE 0 END, 1 + i %% 2 FROM %2")
                .arg(table(d, "ZAVRO_VEN", "PRODUTO"), numbered(d, sizes.products))
                .replace(QStringLiteral("%%"), QStringLiteral("%")));
        // Every fiftieth entity is inactive: 4,000 of the default 200,000.
        connection.executeNative(
            QStringLiteral("INSERT INTO %1 (\"ID_ENTIDADE\", \"NOME\", \"ATIVA\") SELECT 1000 + i, 'Pecuarista Gerado ' || i, "
                           "CASE WHEN i %% 50 = 0 THEN 0 ELSE 1 END FROM %2")
                .arg(table(d, "ZAVRO_VEN", "ENTIDADE"), numbered(d, sizes.entities))
                .replace(QStringLiteral("%%"), QStringLiteral("%")));
        // The insert names no SEQUENCIAL_GRUPO_ICMS, so the items below look it up through code
        // 9999. That is why the group has to come before them.
        connection.execute(QStringLiteral("INSERT INTO zavro_ven.grupo_icms (codigo_grupo_icms, descricao) "
                                          "VALUES (9999, 'Grupo Gerado')"));
        const QString nextItem = d == db::Dialect::Postgres ? QStringLiteral("nextval('\"ZAVRO_VEN\".\"SQ_ITEM_GRUPO_ICMS\"')")
                                                            : QStringLiteral("ZV_NEXTVAL('ZAVRO_VEN.SQ_ITEM_GRUPO_ICMS')");
        // Even rows are 'DE' with rates 12, 14 or 16 and odd rows 'FE' with 13, 15 or 17: row 7 is
        // 'FE' at 12 + 1 = 13.
        connection.executeNative(
            QStringLiteral("INSERT INTO %1 (\"SEQUENCIAL_ITEM_GRUPO_ICMS\", \"DESTINO\", \"SEQUENCIAL_GRUPO_ICMS\", "
                           "\"CODIGO_NATUREZA_OPERACAO\", \"SEQUENCIAL_CATEGORIA_PEDIDO\", \"CODIGO_SITUACAO_TRIBUTARIA\", "
                           "\"ALIQUOTA\", \"REDUCAO\") SELECT %2, CASE WHEN i %% 2 = 0 THEN 'DE' ELSE 'FE' END, "
                           "(SELECT \"SEQUENCIAL_GRUPO_ICMS\" FROM %3 WHERE \"CODIGO_GRUPO_ICMS\" = 9999), 5.101, 1, '000', "
                           "12 + i %% 6, 0 FROM %4")
                .arg(table(d, "ZAVRO_VEN", "ITEM_GRUPO_ICMS"), nextItem, table(d, "ZAVRO_VEN", "GRUPO_ICMS"),
                     numbered(d, sizes.icmsItemsInOneGroup))
                .replace(QStringLiteral("%%"), QStringLiteral("%")));
        connection.commit();
    } catch (...) {
        // Rolls back only if the transaction is still open, then passes the first error on to the
        // caller.
        if (connection.inTransaction())
            connection.rollback();
        throw;
    }
    // After a bulk load PostgreSQL's planner would still work from the old statistics. This runs
    // after the commit, so a failure here leaves the generated rows in place.
    if (d == db::Dialect::Postgres)
        connection.executeNative(QStringLiteral("ANALYZE"));
}

}  // namespace zavro::suite
