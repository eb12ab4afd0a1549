#include "animal_table.h"

namespace zavro::bench {

void createAnimals(db::Connection& connection, BackendKind kind, int rows) {
    connection.executeNative(QStringLiteral(
        "CREATE TABLE \"ANIMAL\" (\"ID\" NUMERIC PRIMARY KEY, \"BRINCO\" VARCHAR(15), \"RACA\" VARCHAR(30), "
        "\"FAZENDA\" VARCHAR(60), \"LOTE\" VARCHAR(10), \"PESO\" NUMERIC, \"VALOR\" NUMERIC, \"ENTRADA\" DATE)"));
    if (kind == BackendKind::Sqlite)
        connection.executeNative(QStringLiteral(
            "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
            "INSERT INTO \"ANIMAL\" SELECT i, 'BR' || substr('0000000' || i, -7), 'Nelore', 'Fazenda Santa Rita ' || "
            "(i % 40), 'L' || (i / 50), 420 + i % 90, 2800.5 + i % 700, date('2026-01-01', '+' || (i % 300) || ' days') "
            "FROM s")
                                     .arg(rows));
    else
        connection.executeNative(QStringLiteral(
            "INSERT INTO \"ANIMAL\" SELECT i, 'BR' || lpad(i::text, 7, '0'), 'Nelore', 'Fazenda Santa Rita ' || "
            "(i % 40), 'L' || (i / 50), 420 + i % 90, 2800.5 + i % 700, DATE '2026-01-01' + (i % 300) "
            "FROM generate_series(1, %1) i")
                                     .arg(rows));
}

}  // namespace zavro::bench
