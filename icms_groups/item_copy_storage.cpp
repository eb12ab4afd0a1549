/*
 * Looks for an existing copy of an ICMS group item and writes a new one. Both operations take the
 * group from the source query's current record and pass the destination and category through the
 * same helpers, so the check compares the very values the insert would store. The insert draws its
 * key from a sequence, takes the chosen values from the target and the rest from the source, then
 * writes the change history. It does not repeat the check, so the caller has to make it first.
 */
#include "item_copy_storage.h"

#include <db/connection.h>
#include <db/query.h>
#include <session/change_history.h>
#include <session/helpers.h>

namespace zavro::icms_groups {

namespace {

// The column and parameter lists must keep the same order. Of the 21 parameters, insertCopy sets
// seven by name and fills the other 14 from kCopiedColumns, so a new copied column has to be added
// in both lists here and in that array.
const char* const kInsertCopy[] = {
    "insert /*PRG# 7629*/ into Zavro_Ven.Item_Grupo_Icms",
    "  (SEQUENCIAL_ITEM_GRUPO_ICMS,",
    "   DESTINO,",
    "   SEQUENCIAL_GRUPO_ICMS,",
    "   CODIGO_NATUREZA_OPERACAO,",
    "   SEQUENCIAL_CATEGORIA_PEDIDO,",
    "   CODIGO_SITUACAO_TRIBUTARIA,",
    "   ALIQUOTA,",
    "   REDUCAO,",
    "   OBSERVACAO,",
    "   GERA_COMISSAO,",
    "   GERA_CONTAS_RECEBER,",
    "   GERA_SAIDA_ESTOQUE,",
    "   MARGEM_LUCRO,",
    "   REDUCAO_SUBSTITUICAO,",
    "   ICMS_INTERNO,",
    "   ANULACAO_PROPORCIONAL,",
    "   IVA_INCISO,",
    "   REGIME_RICMS_DECRETO_49113, ",
    "   ALIQUOTA_CONSUMIDOR_FINAL, ",
    "   REDUCAO_CONSUMIDOR_FINAL, ",
    "   OBSERVACAO_CONSUMIDOR_FINAL)",
    "values",
    "  (:SEQUENCIAL_ITEM_GRUPO_ICMS,",
    "   :DESTINO,",
    "   :SEQUENCIAL_GRUPO_ICMS,",
    "   :CODIGO_NATUREZA_OPERACAO,",
    "   :SEQUENCIAL_CATEGORIA_PEDIDO,",
    "   :CODIGO_SITUACAO_TRIBUTARIA,",
    "   :ALIQUOTA,",
    "   :REDUCAO,",
    "   :OBSERVACAO,",
    "   :GERA_COMISSAO,",
    "   :GERA_CONTAS_RECEBER,",
    "   :GERA_SAIDA_ESTOQUE,",
    "   :MARGEM_LUCRO,",
    "   :REDUCAO_SUBSTITUICAO,",
    "   :ICMS_INTERNO,",
    "   :ANULACAO_PROPORCIONAL,",
    "   :IVA_INCISO,",
    "   :REGIME_RICMS_DECRETO_49113, ",
    "   :ALIQUOTA_CONSUMIDOR_FINAL, ",
    "   :REDUCAO_CONSUMIDOR_FINAL, ",
    "   :OBSERVACAO_CONSUMIDOR_FINAL)",
};

// The columns the insert takes from the source item as they are stored; the
// ones that may not stay empty take 0.
const char* const kCopiedColumns[] = {
    "REDUCAO",
    "OBSERVACAO",
    "GERA_COMISSAO",
    "GERA_CONTAS_RECEBER",
    "GERA_SAIDA_ESTOQUE",
    "MARGEM_LUCRO",
    "REDUCAO_SUBSTITUICAO",
    "ICMS_INTERNO",
    "ANULACAO_PROPORCIONAL",
    "IVA_INCISO",
    "REGIME_RICMS_DECRETO_49113",
    "ALIQUOTA_CONSUMIDOR_FINAL",
    "REDUCAO_CONSUMIDOR_FINAL",
    "OBSERVACAO_CONSUMIDOR_FINAL",
};

const db::Value& sourceGroup(db::Query& source) {
    return source.fieldByName(QStringLiteral("SEQUENCIAL_GRUPO_ICMS")).value();
}

// " sp " is stored and searched as "SP"; without the shared form, a difference in case or spaces
// would hide an existing item from the check.
QString storedDestination(const ItemCopyTarget& target) { return target.destination.trimmed().toUpper(); }

// The form's 0 means no category and becomes NULL; any other number, such as 12, is kept.
db::Value storedCategory(const ItemCopyTarget& target) {
    return target.category == 0 ? db::Value() : db::Value(target.category);
}

// Only these four turn NULL into 0; the other copied columns keep their NULL.
const QStringList kZeroWhenEmpty{QStringLiteral("MARGEM_LUCRO"), QStringLiteral("REDUCAO_SUBSTITUICAO"),
                                 QStringLiteral("ICMS_INTERNO"), QStringLiteral("ANULACAO_PROPORCIONAL")};

void insertCopy(db::Connection& database, db::Query& source, const ItemCopyTarget& target) {
    db::Query insert(&database);
    for (const char* line : kInsertCopy)
        insert.sql << QString::fromUtf8(line);
    // Drawn before the insert because the same number serves twice, as the row's key and in the
    // history entry's key text.
    const db::Value item = session::ProximoValorSequencia(database, QStringLiteral("ZAVRO_VEN.SQ_ITEM_GRUPO_ICMS"));
    insert.params.set(QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS"), item);
    insert.params.set(QStringLiteral("DESTINO"), storedDestination(target));
    insert.params.set(QStringLiteral("SEQUENCIAL_GRUPO_ICMS"), sourceGroup(source));
    insert.params.set(QStringLiteral("CODIGO_NATUREZA_OPERACAO"), target.nature);
    insert.params.set(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), storedCategory(target));
    insert.params.set(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), target.situation);
    insert.params.set(QStringLiteral("ALIQUOTA"), target.rate);
    for (const char* column : kCopiedColumns) {
        const QString name = QLatin1String(column);
        const db::Value& value = source.fieldByName(name).value();
        // An empty MARGEM_LUCRO is written as 0 and an empty OBSERVACAO stays NULL, while a value
        // that is present is copied unchanged in either case.
        insert.params.set(name, value.isNull() && kZeroWhenEmpty.contains(name) ? db::Value(0) : value);
    }
    insert.execSql();
    // Reads the parameters just executed, so the history holds what was stored, zeros and
    // normalized destination included, and not the source's values. It comes after execSql, so an
    // insert that throws writes no history.
    session::writeHistory(database, session::insertedColumns({.item = item,
                                                              .table = QStringLiteral("ZAVRO_VEN.ITEM_GRUPO_ICMS"),
                                                              .key = QStringLiteral("SEQUENCIAL_ITEM_GRUPO_ICMS=") +
                                                                     session::historyText(item).toString()},
                                                             insert.params));
}

}  // namespace

// An item counts as existing when group, category and destination match. Nature, situation and
// rate are not compared, so a copy that differs from an existing item only in its rate is reported
// as a duplicate.
bool itemCopyExists(db::Connection& database, db::Query& source, const ItemCopyTarget& target) {
    const db::Value category = storedCategory(target);
    db::Query check(&database);
    // An item without a category is found with IS NULL (an equality with NULL
    // matches nothing), and so is one stored with the category 0.
    check.sql = QStringList{QStringLiteral("SELECT /*PRG# 7629*/ 1 FROM ZAVRO_VEN.ITEM_GRUPO_ICMS"),
                            QStringLiteral(" WHERE SEQUENCIAL_GRUPO_ICMS = :SEQUENCIAL_GRUPO_ICMS"),
                            category.isNull()
                                ? QStringLiteral("   AND (SEQUENCIAL_CATEGORIA_PEDIDO IS NULL OR SEQUENCIAL_CATEGORIA_PEDIDO = 0)")
                                : QStringLiteral("   AND SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"),
                            QStringLiteral("   AND DESTINO = :DESTINO")};
    check.params.set(QStringLiteral("SEQUENCIAL_GRUPO_ICMS"), sourceGroup(source));
    // Set only when the statement names it: the IS NULL form chosen above has no such parameter.
    if (!category.isNull())
        check.params.set(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), category);
    check.params.set(QStringLiteral("DESTINO"), storedDestination(target));
    check.open();
    return !check.isEmpty();
}

// The row and its history entry are written within one transaction, so they belong together; keep
// any further write that goes with the copy inside insertCopy.
void insertItemCopy(db::Connection& database, db::Query& source, const ItemCopyTarget& target) {
    database.inTransactionOfItsOwn([&] { insertCopy(database, source, target); });
}

}  // namespace zavro::icms_groups
