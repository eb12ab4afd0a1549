#pragma once

// What the history of changes holds of a table, read back for the tests.
#include <database_fixture.h>

#include <db/connection.h>
#include <db/query.h>
#include <session/change_history.h>

#include <QMap>
#include <QStringList>

namespace zavro::test {

// The history rows of a table, as "COMPANY COLUMN:kind:before>after", oldest first.
inline QStringList historyOf(db::Connection& database, const QString& table) {
    QStringList rows;
    for (const db::Row& row : allRows(database, QStringLiteral(
             "SELECT CODIGO_EMPRESA, COLUNA, OPERACAO, VALOR_ANTERIOR, VALOR_NOVO FROM ZAVRO_PEC.PARAMETROS_HISTORICO "
             "WHERE TABELA = :t ORDER BY ID_PARAMETROS_HISTORICO"), {{"t", table}}))
        rows << QStringLiteral("%1 %2:%3:%4>%5").arg(row[0].toString(), row[1].toString(), row[2].toString(),
                                                    row[3].toString(), row[4].toString());
    return rows;
}

// The columns of a stored row that hold a value its history does not show
// inserted, as "COLUMN=value": empty when the row's insert is recorded whole.
inline QStringList unrecordedColumns(db::Connection& database, const QString& table, const QString& keyColumn,
                                     const db::Value& key) {
    const QString keyText = keyColumn + u'=' + session::historyText(key).toString();
    QMap<QString, QString> inserted;
    for (const db::Row& row : allRows(database, QStringLiteral(
             "SELECT COLUNA, VALOR_NOVO FROM ZAVRO_PEC.PARAMETROS_HISTORICO WHERE TABELA = :t AND CHAVE = :k "
             "AND OPERACAO = 'I'"), {{"t", table}, {"k", keyText}}))
        inserted[row[0].toString()] = row[1].toString();
    const auto stored = db::openQuery(
        database, {QStringLiteral("SELECT * FROM %1 WHERE %2 = :chave").arg(table, keyColumn)}, {{"chave", key}});
    QStringList missing;
    if (stored->isEmpty())
        return {keyText + QStringLiteral(" is not stored")};
    for (int i = 0; i < stored->fieldCount(); ++i) {
        const QString column = stored->field(i).fieldName().toUpper();
        const QString value = session::historyText(stored->field(i).value()).toString();
        if (!value.isEmpty() && inserted.value(column) != value)
            missing << column + u'=' + value;
    }
    return missing;
}

}  // namespace zavro::test
