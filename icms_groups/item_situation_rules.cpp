// The item's tax situation decides its rate, reduction, tax substitution,
// deferral and single-phase taxation.
#include "item_rules.h"

#include <session/helpers.h>

#include <ui/dialogs.h>

namespace zavro::icms_groups {

// Tests the description, not the code: DBEdit3Exit fills it only from a situation it has found, so
// a code typed but never matched is refused too.
void ItemTaxRules::verificarRed() {
    if (!isEmpty("DESCRICAO_SITUACAO_TRIBUTARIA"))
        return;
    refuse(QStringLiteral("É necessário informar a Situação Tributária do ICMS"), ui::DialogKind::Error, "DBEdit3");
}

// The order matters. The taxation type is stored before validaReducao reads it, and the
// single-phase rule comes last because it overrides the shading that the earlier steps gave the
// rate, reduction and deferral.
void ItemTaxRules::DBEdit3Exit() {
    const QString situacao = text("CODIGO_SITUACAO_TRIBUTARIA");
    const TaxSituation situation = readTaxSituation(database_, situacao);
    setField("DESCRICAO_SITUACAO_TRIBUTARIA", situation.descricao);
    int substituicao = 0;
    if (!situacao.isEmpty()) {
        if (!situation.exists)
            refuse(QStringLiteral("Situação Tributária do ICMS informada não encontrada!"), ui::DialogKind::Error,
                   "DBEdit3");
        // The reduction starts locked, and validaReducao opens it again when the situation's type
        // allows one.
        enableShaded("DBEdit6", false);
        if (isEmpty("REDUCAO"))
            setField("REDUCAO", 0);
        if (isEmpty("REDUCAO_CONSUMIDOR_FINAL"))
            setField("REDUCAO_CONSUMIDOR_FINAL", 0);
        verificarRed();
        substituicao = situation.substituicao;
        // A situation without a taxation type leaves the item's present one in place.
        if (!situation.codigo_tipo_tributacao.isNull())
            setField("CODIGO_TIPO_TRIBUTACAO", situation.codigo_tipo_tributacao);
        validaReducao();
        habilitaDiferimento(situacao, "dbIcmsDiferidoGeral", "ICMS_DIFERIDO");
    } else {
        enable("dbIcmsDiferidoGeral", false);
        setField("ICMS_DIFERIDO", 0);
        enableShaded("DBEdit5", true);
        enableShaded("DBEdit6", true);
        setField("DESCONTA_ICMS_ISENTO", 0);
        enable("dbcheckDescontaIcmsIsento", false, Shade::ButtonFace);
        setField("DESCRICAO_SITUACAO_TRIBUTARIA", db::Value());
    }
    // Both calls also run for an empty code: flag 0 locks the substitution group, and the
    // single-phase rule puts the ordinary captions back.
    controleSubstituicaoTributaria(substituicao, situacao);
    configuraTributacaoMonofasica(situacao);
}

void ItemTaxRules::validaReducao() {
    const db::Value reductionType = readTaxSituation(database_, text("CODIGO_SITUACAO_TRIBUTARIA")).codigo_tipo_reducao;
    // A missing reduction type counts as allowing a reduction; only an explicit 0 forbids it. So
    // null keeps the entered REDUCAO, while 0 sets it to 0 unless the taxation type is 2.
    const bool reduces = reductionType.isNull() || reductionType.toDouble() != 0;
    // The reduction follows the situation's reduction type whatever the taxation type, as the opening shows it.
    if (reduces)
        enable("DBEdit6", true, Shade::Window);
    if (static_cast<int>(number("CODIGO_TIPO_TRIBUTACAO")) != 2) {
        enableShaded("DBEdit5", true);
        if (!reduces)
            setField("REDUCAO", 0);
        // Null becomes -1 so that it matches neither 2 nor 3, and the exemption discount stays
        // off.
        const int type = reductionType.isNull() ? -1 : static_cast<int>(reductionType.toDouble());
        if (type == 2 || type == 3) {
            enable("dbcheckDescontaIcmsIsento", true, Shade::ButtonFace);
        } else {
            if (editable())
                setField("DESCONTA_ICMS_ISENTO", 0);
            enable("dbcheckDescontaIcmsIsento", false, Shade::ButtonFace);
        }
    } else {
        // Taxation type 2 has no rate, so it is zeroed and locked, and the discount box opens
        // whatever the reduction type.
        setField("ALIQUOTA", 0);
        enableShaded("DBEdit5", false);
        enable("dbcheckDescontaIcmsIsento", true, Shade::ButtonFace);
    }
    // Must come after the box has been enabled or disabled, because the click rule reads that
    // state as well as the field to decide on DBEdit22.
    dbcheckDescontaIcmsIsentoClick();
}

void ItemTaxRules::dbcheckDescontaIcmsIsentoClick() {
    enableShaded("DBEdit22", enabled("dbcheckDescontaIcmsIsento") && ticked("DESCONTA_ICMS_ISENTO"));
}

void ItemTaxRules::controleSubstituicaoTributaria(int substituicao, const QString& situacao) {
    // Code "060" opens the group even when its substitution flag is 0; the retained box opens for
    // that code alone.
    const bool withSubstitution = substituicao == 1 || situacao == QLatin1String("060");
    enable("GroupBox1", withSubstitution);
    for (const char* edit : {"DBEdit7", "DBEdit8", "DBEdit9", "DBEdit10"})
        shade(edit, withSubstitution ? Shade::Window : Shade::ButtonFace);
    enable("cxCalculaICMSRetido", situacao == QLatin1String("060"));
}

// Sets the ordinary captions and hides the extra controls first, then changes them only for a
// single-phase situation. Going from "061" to "010" therefore leaves nothing of the earlier state.
void ItemTaxRules::configuraTributacaoMonofasica(const QString& situacao) {
    // The unit label sits after the rate in the layout; its position needs no moving.
    caption("Label5", QStringLiteral("Alíquota"));
    caption("Label6", QStringLiteral("Redução"));
    caption("Label8", QStringLiteral("%"));
    const auto showReason = [this](bool shown) {
        show("Lbl_MotivoReducao", shown);
        for (const char* control : {"Lbl_AliquotaIcmsRetido", "RdG_MotivoReducao", "Edt_AliquotaIcmsRetido", "Label53",
                                    "Lbl_AliquotaDestino", "Label50", "Edt_AliquotaDestino"})
            show(control, shown);
    };
    show("SpB_TributacaoMonofasica", false);
    showReason(false);
    habilitaDiferimento(situacao, "dbIcmsDiferidoGeral", "ICMS_DIFERIDO");
    if (situacao.isEmpty() || !session::TributacaoMonofasica(database_, situacao))
        return;
    caption("Label5", QStringLiteral("Valor ad rem ICMS"));
    caption("Label6", QStringLiteral("Redução ad rem ICMS"));
    caption("Label8", QStringLiteral("Por Litro"));
    show("SpB_TributacaoMonofasica", true);
    showReason(true);
    enableShaded("DBEdit5", false);
    enable("RdG_MotivoReducao", number("REDUCAO") > 0);
    // Each of these edits opens for one code and is greyed for the others. With "053" only the
    // deferral opens; the reduction is locked even if validaReducao had just opened it.
    enableShaded("Edt_AliquotaDestino", situacao == QLatin1String("015"));
    enableShaded("dbIcmsDiferidoGeral", situacao == QLatin1String("053"));
    enableShaded("Edt_AliquotaIcmsRetido", situacao == QLatin1String("061"));
    enableShaded("DBEdit6", situacao == QLatin1String("015"));
    // Code "061" undoes part of the above: the button is hidden again and the rate is zeroed.
    if (situacao == QLatin1String("061")) {
        show("SpB_TributacaoMonofasica", false);
        setField("ALIQUOTA", 0);
    }
    // A destination rate of zero is replaced by 0.3333; one already entered, such as 0.5, is kept.
    if (situacao == QLatin1String("015") && (number("ALIQUOTA_DESTINO") == 0 || text("ALIQUOTA_DESTINO") == QLatin1String("0,00")))
        setField("ALIQUOTA_DESTINO", 0.3333);
}

// Repeats the test made when the situation is applied, so the reason can be chosen as soon as a
// reduction above 0 is entered and is locked again at 0.
void ItemTaxRules::DBEdit6Exit() { enable("RdG_MotivoReducao", number("REDUCAO") > 0); }

// An empty code is not looked up and counts as no deferral. The column is zeroed along with the
// lock, so a deferral from the previous situation does not stay in the row.
void ItemTaxRules::habilitaDiferimento(const QString& situacao, const char* control, const char* column) {
    if (!situacao.isEmpty() && session::DiferimentoSituacao(database_, situacao) == 1) {
        enable(control, true, Shade::Window);
        return;
    }
    enable(control, false, Shade::Menu);
    setField(column, 0);
}

}  // namespace zavro::icms_groups
