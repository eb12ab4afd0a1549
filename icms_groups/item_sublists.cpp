/*
 * Supplies the statements, starting values and checks for two lists that belong to an ICMS group
 * item: its aggregated taxes and the products left out of the price list. Both follow the same
 * pattern: a select joins each row to its tax type or product for display, a new row gets its key
 * and its item, and a check decides whether the row is acceptable. A failed check shows a message
 * and throws db::SilentAbort, which breaks off the caller's work. The product check also fills in
 * the product key that the insert writes.
 */
#include "item_sublists.h"

#include <session/helpers.h>

#include <db/connection.h>
#include <db/database_error.h>
#include <db/query.h>
#include <ui/dialogs.h>

namespace zavro::icms_groups {

namespace {

// Does not return, so checkPriceListProduct needs no else: past its two tests the code is filled
// in and the product was found.
[[noreturn]] void refuseProduct(const QString& message) {
    ui::Dialogs::messageBox(message, QStringLiteral(".:: Advertência ::."), ui::DialogIcon::Error, {ui::DialogButton::Ok});
    throw db::SilentAbort();
}

}  // namespace

// The join drops a tax whose type is not in tipo_imposto, so a row stored with an unknown type
// would not appear in the list. checkTaxType refuses such a row.
QString taxesStatement() {
    return QStringLiteral(
        "select ip.*, t.descricao descricao_tipo_imposto from zavro_fis.tipo_imposto t, zavro_ven.item_grupo_icms_imposto "
        "ip where t.codigo_tipo_imposto = ip.codigo_tipo_imposto and ip.sequencial_item_grupo_icms = "
        ":sequencial_item_grupo_icms order by ip.ordem");
}

db::UpdateSql taxUpdates() {
    db::UpdateSql updates;
    updates.insertSql = QStringList{QStringLiteral(
        "insert into zavro_ven.item_grupo_icms_imposto (ID_ITEM_GRUPO_ICMS_IMPOSTO, SEQUENCIAL_ITEM_GRUPO_ICMS, "
        "CODIGO_TIPO_IMPOSTO, ALIQUOTA, ORDEM, FORMULA, FORMULA_DEVOLUCAO ) values (:ID_ITEM_GRUPO_ICMS_IMPOSTO, "
        ":SEQUENCIAL_ITEM_GRUPO_ICMS, :CODIGO_TIPO_IMPOSTO, :ALIQUOTA, :ORDEM, :FORMULA, :FORMULA_DEVOLUCAO )")};
    // Leaves out SEQUENCIAL_ITEM_GRUPO_ICMS, so a stored tax stays with its item. The type's
    // description is not written either, as it comes from tipo_imposto.
    updates.modifySql = QStringList{QStringLiteral(
        "update zavro_ven.item_grupo_icms_imposto set CODIGO_TIPO_IMPOSTO = :CODIGO_TIPO_IMPOSTO, ALIQUOTA = :ALIQUOTA, "
        "ORDEM = :ORDEM, FORMULA = :FORMULA, FORMULA_DEVOLUCAO = :FORMULA_DEVOLUCAO where ID_ITEM_GRUPO_ICMS_IMPOSTO = "
        ":OLD_ID_ITEM_GRUPO_ICMS_IMPOSTO")};
    updates.deleteSql = QStringList{QStringLiteral(
        "delete from zavro_ven.item_grupo_icms_imposto where ID_ITEM_GRUPO_ICMS_IMPOSTO = :OLD_ID_ITEM_GRUPO_ICMS_IMPOSTO")};
    return updates;
}

void applyNewTaxDefaults(db::Connection& database, db::Query& taxes, const db::Value& item) {
    taxes.fieldByName(QStringLiteral("id_item_grupo_icms_imposto"))
        .setValue(session::ProximoValorSequencia(database, QStringLiteral("zavro_ven.sq_item_grupo_icms_imposto")));
    taxes.fieldByName(QStringLiteral("sequencial_item_grupo_icms")).setValue(item);
    taxes.fieldByName(QStringLiteral("aliquota")).setValue(0);
    // Finds the next order within the item: stored orders 1, 2 and 5 give 6, and with none the nvl
    // turns the empty maximum into 0, which gives 1. Only rows already in the table count.
    const auto next = db::openQuery(
        database,
        {QStringLiteral("select (nvl(max(i.ordem),0) + 1)  ordem from zavro_ven.item_grupo_icms_imposto i"),
         QStringLiteral(" where i.sequencial_item_grupo_icms = :sequencial_item_grupo_icms ")},
        {{QStringLiteral("sequencial_item_grupo_icms"), item}});
    // A maximum without a group by returns one row even for an item with no taxes, so the field is
    // read without testing for an empty result.
    taxes.fieldByName(QStringLiteral("ordem")).setValue(next->field(0).value());
}

void checkTaxType(db::Connection& database, db::Query& taxes) {
    const db::Value type = taxes.fieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO")).value();
    // An empty type is refused without a lookup. A type counts as known when its descricao comes
    // back, so one stored without a description is refused too.
    const bool known = !type.isNull() && !session::BuscaCampo(database, QStringLiteral("zavro_fis.tipo_imposto"),
                                                              QStringLiteral("descricao"),
                                                              QStringLiteral("codigo_tipo_imposto"), QString(), type)
                                             .isNull();
    if (known)
        return;
    ui::Dialogs::messageDialog(QStringLiteral("Informe um Tipo Imposto cadastrado!"), ui::DialogKind::Error,
                               {ui::DialogButton::Ok});
    throw db::SilentAbort();
}

QString priceListExclusionsStatement() {
    return QStringLiteral(
        "select i.*, p.codigo_produto, p.descricao descricao_produto from zavro_ven.produto p, "
        "zavro_ven.item_grupo_icms_produto_pauta i where i.sequencial_produto = p.sequencial_produto and "
        "i.sequencial_item_grupo_icms = :sequencial_item_grupo_icms");
}

// The insert takes sequencial_produto, not the CODIGO_PRODUTO that is typed; checkPriceListProduct
// turns one into the other.
db::UpdateSql priceListExclusionUpdates() {
    db::UpdateSql updates;
    updates.insertSql = QStringList{QStringLiteral(
        "INSERT INTO zavro_ven.item_grupo_icms_produto_pauta (id_item_grupo_icms_prod_pauta, sequencial_item_grupo_icms, "
        "sequencial_produto) VALUES (:id_item_grupo_icms_prod_pauta, :sequencial_item_grupo_icms, :sequencial_produto)")};
    updates.deleteSql = QStringList{QStringLiteral(
        "delete from zavro_ven.item_grupo_icms_produto_pauta where ID_ITEM_GRUPO_ICMS_PROD_PAUTA = "
        ":OLD_ID_ITEM_GRUPO_ICMS_PROD_PAUTA")};
    return updates;
}

// Leaves sequencial_produto unset, as the product is not known until its code has been typed and
// checked.
void applyNewPriceListExclusionDefaults(db::Connection& database, db::Query& exclusions, const db::Value& item) {
    exclusions.fieldByName(QStringLiteral("id_item_grupo_icms_prod_pauta"))
        .setValue(session::ProximoValorSequencia(database, QStringLiteral("zavro_ven.sq_item_grupo_icms_prod_pauta")));
    exclusions.fieldByName(QStringLiteral("sequencial_item_grupo_icms")).setValue(item);
}

void checkPriceListProduct(db::Connection& database, db::Query& exclusions, const db::Value& group) {
    db::Field& code = exclusions.fieldByName(QStringLiteral("CODIGO_PRODUTO"));
    if (code.asString().isEmpty())
        refuseProduct(QStringLiteral("Por favor informe um produto!"));
    // The group is part of the condition, so a code that exists only in another group finds no row
    // and is refused like an unknown one.
    const auto product = db::openQuery(
        database,
        {QStringLiteral("select p.sequencial_produto from zavro_ven.produto p"),
         QStringLiteral(" where p.sequencial_grupo_icms = :sequencial_grupo_icms "),
         QStringLiteral("   and p.codigo_produto = :codigo_produto ")},
        {{QStringLiteral("sequencial_grupo_icms"), group}, {QStringLiteral("codigo_produto"), code.asString()}});
    if (product->isEmpty())
        refuseProduct(QStringLiteral("O produto informado não pertence a este Grupo de Icms!"));
    // Has to happen before the row is inserted, because this key is the only thing stored about
    // the product.
    exclusions.fieldByName(QStringLiteral("sequencial_produto")).setValue(product->field(0).value());
}

}  // namespace zavro::icms_groups
