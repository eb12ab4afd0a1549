// The presumed credit with retention: its payable title's company, species,
// supplier, account and cost object, and the rate it leaves. Also the switch
// of the Fundersul page's payable title.
#include "item_rules.h"
#include "retention.h"

#include <session/helpers.h>

#include <db/connection.h>
#include <ui/dialogs.h>

namespace zavro::icms_groups {

// Ticking only opens the title's controls and leaves its columns alone. Unticking puts the item in
// edit mode before the columns are emptied, because the click can come while the item is only
// being browsed, and then greys the controls so that no value can be entered for a title that is
// not wanted.
void ItemTaxRules::DBCheckBox1Click() {
    if (ticked("GERAR_TITULO_PAGAR_RETENCAO")) {
        for (const char* control : kRetentionTitleControls) enable(control, true, Shade::Window);
        return;
    }
    if (!editable())
        item_.edit();
    for (const char* column : kRetentionTitleColumns) setField(column, db::Value());
    for (const char* control : kRetentionTitleControls) enable(control, false, Shade::Menu);
}

// Fills the credit rate only when it is empty or not above 0 and the item has a rate. With
// ALIQUOTA 17 and a credit of 0, the credit becomes presumedCredit of the retention rate; a typed
// credit of 5 stays. A value still below 0 after that ends as 0.
void ItemTaxRules::DBEdit17Exit() {
    if (editable() && (isEmpty("ALIQUOTA_CREDITO_PRESUMIDO") || number("ALIQUOTA_CREDITO_PRESUMIDO") <= 0) &&
        number("ALIQUOTA") > 0)
        setField("ALIQUOTA_CREDITO_PRESUMIDO", presumedCredit(field("ALIQUOTA_RETENCAO").value()));
    if (number("ALIQUOTA_CREDITO_PRESUMIDO") < 0)
        setField("ALIQUOTA_CREDITO_PRESUMIDO", 0);
}

void ItemTaxRules::DBEdit15Exit() {
    if (isEmpty("CONTA"))
        return;
    // Runs before the description is written, as it also puts the item in edit mode and may
    // replace the ledger key and the cost object. The finance check comes last, so a refused
    // account has already filled these fields.
    if (switches_.plano_contas_unificado == 1)
        verifica_conta_contabil(number("CONTA"));
    setField("NOME_CONTA_CONTABIL",
             session::BuscaCampo(database_, QStringLiteral("ZAVRO_FIS.CONTA_CONTABIL"), QStringLiteral("Descricao"),
                                 QStringLiteral("CONTA"), QString(), field("CONTA").value())
                 .toString());
    const QString refusal = financeAccountRefusal(database_, StatementText::Item, text("CONTA"));
    if (!refusal.isEmpty())
        refuseFocusAfter(refusal, ui::DialogKind::Warning, "DBEdit15");
}

void ItemTaxRules::DBEdit16Exit() {
    if (isEmpty("OBJETO_CUSTO_RETENCAO"))
        return;
    setField("NOME_OBJ_CUSTO",
             session::BuscaCampo(database_, QStringLiteral("ZAVRO_GER.OBJETO_CUSTO"), QStringLiteral("Descricao"),
                                 QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), field("OBJETO_CUSTO_RETENCAO").value())
                 .toString());
    const auto costObject =
        db::openQuery(database_,
                      {QStringLiteral("Select /*PRG# 4434*/ Ativo From Zavro_Ger.Objeto_Custo "),
                       QStringLiteral(" Where Codigo_Objeto_Custo = :codigo_objeto_custo ")},
                      {{QStringLiteral("codigo_objeto_custo"), field("OBJETO_CUSTO_RETENCAO").value()}});
    // A cost object that does not exist and one with Ativo 0 are refused with the same message.
    // The empty test comes first, so the field is read only when there is a row.
    if (costObject->isEmpty() || costObject->field(0).asFloat() == 0)
        refuseFocusAfter(QStringLiteral("Objeto de Custo não está Ativo!!"), ui::DialogKind::Warning, "DBEdit16");
}

// Looks the account up for the session's company and lets the result decide the ledger key and the
// cost object. The query is closed first so that it is read again with the new parameters.
void ItemTaxRules::verifica_conta_contabil(double conta, bool keepForeignAccount) {
    Q_ContaContabil.close();
    Q_ContaContabil.params.set(QStringLiteral("conta"), conta);
    Q_ContaContabil.params.set(QStringLiteral("codigo_empresa"), session::EmpresaSessao(database_));
    Q_ContaContabil.open();
    if (!editable())
        item_.edit();
    // Used when a stored item is shown: an account this company does not have leaves the key and
    // the cost object as stored. Without the flag, the same miss writes 0 as the key.
    if (keepForeignAccount && Q_ContaContabil.isEmpty())
        return;
    if (conta > 0)
        setField("CONTA_CONTABIL_RETENCAO", Q_ContaContabil.isEmpty()
                                                ? db::Value(0)
                                                : Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil")).value());
    const double costCentre = Q_ContaContabil.fieldByName(QStringLiteral("possui_centro_custo")).asFloat();
    const int costObjects = Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asInteger();
    // With both values 1 there is nothing to choose: the cost object is filled in and its edit and
    // button are locked. With 1 and 3 the controls open and the stored cost object stays; with a
    // cost centre of 0 they close and the cost object is emptied.
    if (costCentre == 1 && costObjects == 1) {
        setField("OBJETO_CUSTO_RETENCAO", Q_ContaContabil.fieldByName(QStringLiteral("codigo_objeto_custo")).value());
        setField("NOME_OBJ_CUSTO", Q_ContaContabil.fieldByName(QStringLiteral("descricao")).value());
        enable("B_Objeto_Custo", false);
        enable("DBEdit16", false);
        return;
    }
    const bool withCostCentre = costCentre != 0;
    enable("B_Objeto_Custo", withCostCentre);
    enable("DBEdit16", withCostCentre, withCostCentre ? Shade::Window : Shade::Menu);
    if (!withCostCentre) {
        setField("OBJETO_CUSTO_RETENCAO", db::Value());
        setField("NOME_OBJ_CUSTO", db::Value());
    }
}

void ItemTaxRules::HabilitaFundersul(bool AStatus, Shade ACor, bool AClearFields) {
    for (const char* edit : {"DBE_EmpresaLocal", "DBE_Especie", "DBE_Fornecedor", "DBE_ContaContabil", "DBE_ObjetoCusto"})
        enable(edit, AStatus, ACor);
    for (const char* button : {"B_EmpresaLocalFundersul", "B_EspecieFundersul", "B_FornecedorFundersul",
                               "B_ContaContabilFundersul", "B_ObjetoCustoFundersul"})
        enable(button, AStatus);
    // Locking and clearing are separate choices. A caller that only sets the controls' state stops
    // here, so the item is not put in edit mode and its codes are kept.
    if (!AClearFields)
        return;
    if (!editable())
        item_.edit();
    for (const char* column : {"EMPRESA_LOCAL_FUNDERSUL", "ESPECIE_FUNDERSUL", "FORNECEDOR_FUNDERSUL",
                               "CONTA_CONTABIL_FUNDERSUL", "OBJETO_CUSTO_FUNDERSUL"})
        setField(column, db::Value());
    // The labels hold looked-up descriptions and are not emptied by clearing the columns, so they
    // are blanked here.
    for (const char* label :
         {"LBL_DescEmpresa", "LBL_DescEspecie", "LBL_DescFornecedor", "LBL_DescContaContabil", "LBL_DescObjetoCusto"})
        caption(label, QString());
}

}  // namespace zavro::icms_groups
