// The item form's tax rules: which tax fields may be filled, which are
// cleared and which values are proposed, by tax situation, destination and
// nature of operation.
#include "item_form.h"

#include "group_detail.h"
#include "ui_item_form.h"

#include <session/helpers.h>

#include <db/database_error.h>
#include <ui/control_colours.h>
#include <ui/dialogs.h>
#include <ui/page_tabs.h>

namespace zavro::icms_groups {

// Tests the description and not the code, so the description must have been looked up beforehand,
// as DBEdit3Exit does. When it is empty, the focus returns to the situation field and the
// exception stops the caller.
void TF_Grupo_Icms_Item::verificarRed() {
    if (!item().fieldByName(QStringLiteral("DESCRICAO_SITUACAO_TRIBUTARIA")).asString().isEmpty())
        return;
    ui_->DBEdit3->setFocus();
    ui::Dialogs::messageDialog(QStringLiteral("É necessário informar a Situação Tributária do ICMS"),
                               ui::DialogKind::Error, {ui::DialogButton::Ok});
    throw db::SilentAbort();
}

// Applies a tax situation to the whole form. It looks up the description, refuses an unknown code,
// sets the rate and reduction rules, and then adjusts the substitution and monophase controls. An
// empty code is accepted and takes the branch that clears what depended on a situation.
void TF_Grupo_Icms_Item::DBEdit3Exit() {
    const QString situacao = item().fieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).asString();
    const db::Value description = situationAttribute(situacao, "descricao");
    setField("DESCRICAO_SITUACAO_TRIBUTARIA", description);
    int substituicao = 0;
    if (!ui_->DBEdit3->text().isEmpty()) {
        if (description.isNull()) {
            ui_->DBEdit3->setFocus();
            ui::Dialogs::messageDialog(QStringLiteral("Situação Tributária do ICMS informada não encontrada!"),
                                       ui::DialogKind::Error, {ui::DialogButton::Ok});
            throw db::SilentAbort();
        }
        // Locks the reduction first; validaReducao opens it again where the situation allows one.
        ui::setEnabledColoured(ui_->DBEdit6, false);
        if (ui_->DBEdit6->text().isEmpty())
            setField("REDUCAO", 0);
        if (ui_->edtReducaoConsumidorFinal->text().isEmpty())
            setField("REDUCAO_CONSUMIDOR_FINAL", 0);
        verificarRed();
        substituicao = static_cast<int>(situationAttribute(situacao, "Substituicao_Tributaria").toDouble());
        // Must be stored before validaReducao runs, since that method reads CODIGO_TIPO_TRIBUTACAO
        // from the item to choose its branch.
        const db::Value taxation = situationAttribute(situacao, "codigo_tipo_tributacao");
        if (!taxation.isNull())
            setField("CODIGO_TIPO_TRIBUTACAO", taxation);
        validaReducao();
        session::HabilitaDiferimento(*database_, situacao, ui_->dbIcmsDiferidoGeral, -1);
    } else {
        // Without a situation nothing restricts the rate and the reduction, so both are opened,
        // while the deferral and the exempt-ICMS discount are set to 0 and locked.
        ui_->dbIcmsDiferidoGeral->setEnabled(false);
        setField("ICMS_DIFERIDO", 0);
        ui::setEnabledColoured(ui_->DBEdit5, true);
        ui::setEnabledColoured(ui_->DBEdit6, true);
        setField("DESCONTA_ICMS_ISENTO", 0);
        ui_->dbcheckDescontaIcmsIsento->setEnabled(false);
        ui::setBackgroundColour(ui_->dbcheckDescontaIcmsIsento, ui::buttonFaceColour());
        setField("DESCRICAO_SITUACAO_TRIBUTARIA", db::Value());
    }
    // With an empty code substituicao is still 0, so this call locks the substitution group.
    controleSubstituicaoTributaria(substituicao, situacao);
    // Comes last because it overrides earlier settings: for a monophase situation it locks the
    // rate that validaReducao may just have opened, and decides anew on the reduction.
    configuraTributacaoMonofasica(situacao);
}

// Taxation type 2 has no rate: ALIQUOTA becomes 0 and is locked, and the exempt-ICMS discount is
// offered. With any other type the rate is open, and the situation's reduction type decides about
// the reduction and the discount. The reduction is only ever opened here, so the caller locks it
// beforehand.
void TF_Grupo_Icms_Item::validaReducao() {
    const QString situacao = item().fieldByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")).asString();
    if (item().fieldByName(QStringLiteral("CODIGO_TIPO_TRIBUTACAO")).asInteger() != 2) {
        ui::setEnabledColoured(ui_->DBEdit5, true);
        const db::Value reductionType = situationAttribute(situacao, "codigo_tipo_reducao");
        // Only an explicit 0 rules the reduction out; a situation with no reduction type leaves it
        // open.
        if (reductionType.isNull() || reductionType.toDouble() != 0)
            ui::setEnabledColoured(ui_->DBEdit6, true);
        else
            setField("REDUCAO", 0);
        // An absent type becomes -1, which is neither 2 nor 3. So type 2 opens both the reduction
        // and the discount, an absent type opens the reduction only, and type 0 opens neither.
        const int type = reductionType.isNull() ? -1 : static_cast<int>(reductionType.toDouble());
        if (type == 2 || type == 3) {
            ui_->dbcheckDescontaIcmsIsento->setEnabled(true);
        } else {
            // The value is cleared only while the item can be edited, but the check box is
            // disabled either way.
            if (editable())
                setField("DESCONTA_ICMS_ISENTO", 0);
            ui_->dbcheckDescontaIcmsIsento->setEnabled(false);
        }
    } else {
        setField("ALIQUOTA", 0);
        ui::setEnabledColoured(ui_->DBEdit5, false);
        ui_->dbcheckDescontaIcmsIsento->setEnabled(true);
    }
    ui::setBackgroundColour(ui_->dbcheckDescontaIcmsIsento, ui::buttonFaceColour());
    // Comes after the check box has been enabled or disabled, because the discount rate follows
    // that state.
    dbcheckDescontaIcmsIsentoClick();
}

// The discount rate is open only when the box is both enabled and ticked, so a tick left in a
// disabled box does not open it.
void TF_Grupo_Icms_Item::dbcheckDescontaIcmsIsentoClick() {
    ui::setEnabledColoured(ui_->DBEdit22, ui_->dbcheckDescontaIcmsIsento->isEnabled() && ui_->dbcheckDescontaIcmsIsento->isChecked());
}

void TF_Grupo_Icms_Item::controleSubstituicaoTributaria(int substituicao, const QString& situacao) {
    // Situation 060 opens the group even when its substitution flag is 0. The code is compared as
    // text, so the leading zero counts.
    const bool withSubstitution = substituicao == 1 || situacao == QLatin1String("060");
    ui_->GroupBox1->setEnabled(withSubstitution);
    // Disabling the group also disables the fields inside it, but their background has to be set
    // by hand.
    for (QWidget* edit : {ui_->DBEdit7, ui_->DBEdit8, ui_->DBEdit9, ui_->DBEdit10})
        ui::setBackgroundColour(edit, withSubstitution ? ui::windowColour() : ui::buttonFaceColour());
    ui_->cxCalculaICMSRetido->setEnabled(situacao == QLatin1String("060"));
}

// Puts labels and controls back to their ordinary state first, so that nothing remains from the
// situation chosen before, and returns there unless the situation is monophase. After that, 015
// opens the reduction and the destination rate, 053 the deferral and 061 the retained rate.
void TF_Grupo_Icms_Item::configuraTributacaoMonofasica(const QString& situacao) {
    ui_->Label5->setText(QStringLiteral("Alíquota"));
    ui_->Label6->setText(QStringLiteral("Redução"));
    ui_->Label8->setText(QStringLiteral("%"));
    ui_->SpB_TributacaoMonofasica->setVisible(false);
    ui_->Lbl_MotivoReducao->setVisible(false);
    const auto followReason = [this] {
        // Asks isHidden and not isVisible: a control on a form or page that is not on screen yet
        // is not visible, even when it has been set to be shown.
        const bool shown = !ui_->Lbl_MotivoReducao->isHidden();
        for (QWidget* control : {static_cast<QWidget*>(ui_->Lbl_AliquotaIcmsRetido), static_cast<QWidget*>(ui_->RdG_MotivoReducao),
                                 static_cast<QWidget*>(ui_->Edt_AliquotaIcmsRetido), static_cast<QWidget*>(ui_->Label53),
                                 static_cast<QWidget*>(ui_->Lbl_AliquotaDestino), static_cast<QWidget*>(ui_->Label50),
                                 static_cast<QWidget*>(ui_->Edt_AliquotaDestino)})
            control->setVisible(shown);
    };
    followReason();
    // Runs for ordinary situations as well, hence its place before the return. For a monophase
    // situation the 053 test further down has the last word on the deferral field.
    session::HabilitaDiferimento(*database_, situacao, ui_->dbIcmsDiferidoGeral, -1);
    if (situacao.isEmpty() || !session::TributacaoMonofasica(*database_, situacao))
        return;
    ui_->Label5->setText(QStringLiteral("Valor ad rem ICMS"));
    ui_->Label6->setText(QStringLiteral("Redução ad rem ICMS"));
    ui_->Label8->setText(QStringLiteral("Por Litro"));
    ui_->SpB_TributacaoMonofasica->setVisible(true);
    ui_->Lbl_MotivoReducao->setVisible(true);
    followReason();
    ui::setEnabledColoured(ui_->DBEdit5, false);
    // The reason for a reduction can be chosen only when there is one: REDUCAO 0 disables the
    // choice, 1.5 enables it.
    ui_->RdG_MotivoReducao->setEnabled(item().fieldByName(QStringLiteral("REDUCAO")).asFloat() > 0);
    ui::setEnabledColoured(ui_->Edt_AliquotaDestino, situacao == QLatin1String("015"));
    ui::setEnabledColoured(ui_->dbIcmsDiferidoGeral, situacao == QLatin1String("053"));
    ui::setEnabledColoured(ui_->Edt_AliquotaIcmsRetido, situacao == QLatin1String("061"));
    ui::setEnabledColoured(ui_->DBEdit6, situacao == QLatin1String("015"));
    if (situacao == QLatin1String("061")) {
        ui_->SpB_TributacaoMonofasica->setVisible(false);
        setField("ALIQUOTA", 0);
    }
    for (QWidget* control : {static_cast<QWidget*>(ui_->Lbl_AliquotaDestino), static_cast<QWidget*>(ui_->Label50),
                             static_cast<QWidget*>(ui_->Edt_AliquotaDestino)})
        control->setVisible(true);
    // Proposes a value only where the rate is still 0, as newItemDefaults leaves it, so a rate
    // already entered is kept.
    if (situacao == QLatin1String("015") && item().fieldByName(QStringLiteral("ALIQUOTA_DESTINO")).asFloat() == 0)
        setField("ALIQUOTA_DESTINO", 0.3333);
}

// Destination "DE" does not use the DIFAL page: the page is hidden and its values go back to those
// of a new item, so that none stay behind unseen. Any other destination, an empty one included,
// shows the page and brings the poverty fund field into line with its type.
void TF_Grupo_Icms_Item::usaDifal() {
    if (item().fieldByName(QStringLiteral("DESTINO")).asString() != QLatin1String("DE")) {
        ui::setPageVisible(ui_->PageControl1, ui_->tbsDIFAL, true);
        rdgAliqFundoPobrezaClick();
        return;
    }
    ui::setPageVisible(ui_->PageControl1, ui_->tbsDIFAL, false);
    setField("ALIQUOTA_INTERNA_DEST_DIFAL", 0);
    setField("ALIQ_INT_REDUCAO_DEST_DIFAL", 0);
    setField("ALIQUOTA_FUNDO_POBREZA_DIFAL", 0);
    setField("TIPO_FUNDO_POBREZA_DIFAL", QStringLiteral("G"));
    // Moves to the first page, so that the page just hidden is not left as the current one.
    ui_->PageControl1->setCurrentIndex(0);
}

// The fund rate applies to type "G" only. For another type it is hidden and emptied to null, not
// 0, so going back to "G" shows an empty field.
void TF_Grupo_Icms_Item::rdgAliqFundoPobrezaClick() {
    const bool general = item().fieldByName(QStringLiteral("TIPO_FUNDO_POBREZA_DIFAL")).asString() == QLatin1String("G");
    ui_->edtAliquotaFundoPobreza->setVisible(general);
    ui_->lblPercAliquotaFundoPobreza->setVisible(general);
    if (!general)
        setField("ALIQUOTA_FUNDO_POBREZA_DIFAL", db::Value());
}

// Tells whether the nature of operation exists with OPERACAO 'S' and TIPO_NATUREZA 'DE'. On a
// match it also reopens the two DIEF choice queries; otherwise they are left as they were.
bool TF_Grupo_Icms_Item::usaDief(double natureza) {
    db::Query nature(database_);
    nature.sql = QStringList{QStringLiteral(" SELECT NP.* "), QStringLiteral("   FROM ZAVRO_MAT.NATUREZA_OPERACAO NP "),
                             QStringLiteral("  WHERE NP.OPERACAO       = 'S' "),
                             QStringLiteral("     AND NP.TIPO_NATUREZA = 'DE' "),
                             QStringLiteral("    AND NP.CODIGO_NATUREZA_OPERACAO = :CODIGO_NP ")};
    nature.params.set(QStringLiteral("CODIGO_NP"), natureza);
    nature.open();
    if (nature.isEmpty())
        return false;
    // Closed before being opened, so that the choices are read again from the database.
    for (db::Query* choices : {&Q_DiefCom, &Q_DiefSem}) {
        choices->close();
        choices->open();
    }
    return true;
}

// Document type "G" takes no DAE code: the field is locked, and its value is removed only while
// the item can be edited, so that viewing an item does not change it.
void TF_Grupo_Icms_Item::habilitaCodigoDae() {
    const bool gnre = item().fieldByName(QStringLiteral("TIPO_DOCUMENTO_ICMSST_ANTEC")).asString() == QLatin1String("G");
    ui::setEnabledColoured(ui_->DBEdit_CODIGO_DAE, !gnre);
    if (gnre && editable())
        setField("CODIGO_DAE", db::Value());
}

// Looks the retention account up for the session's company and sets the account key, the cost
// object and the controls for choosing one. The parameters change while the query is closed, so
// that opening it again reads the new account.
void TF_Grupo_Icms_Item::verifica_conta_contabil(double conta) {
    Q_ContaContabil.close();
    Q_ContaContabil.params.set(QStringLiteral("conta"), conta);
    Q_ContaContabil.params.set(QStringLiteral("codigo_empresa"), session::EmpresaSessao(*database_));
    Q_ContaContabil.open();
    // The fields below are about to be written, so an item that is only being viewed is put into
    // edit first.
    if (!editable())
        item().edit();
    // An account that is not the session company's keeps its stored key and
    // cost object: the item's group serves every company, and the save
    // reports the account.
    if (Q_ContaContabil.isEmpty())
        return;
    // With conta 0 the stored account key is left alone, while the cost object rules below still
    // apply.
    if (conta > 0)
        setField("CONTA_CONTABIL_RETENCAO", Q_ContaContabil.fieldByName(QStringLiteral("codigo_conta_contabil")).value());
    const double costCentre = Q_ContaContabil.fieldByName(QStringLiteral("possui_centro_custo")).asFloat();
    const int costObjects = Q_ContaContabil.fieldByName(QStringLiteral("possui_objeto_custo")).asInteger();
    // When both values are 1, the account's own row supplies the cost object, so it is filled in
    // and the controls for choosing one are locked.
    if (costCentre == 1 && costObjects == 1) {
        setField("OBJETO_CUSTO_RETENCAO", Q_ContaContabil.fieldByName(QStringLiteral("codigo_objeto_custo")).value());
        setField("NOME_OBJ_CUSTO", Q_ContaContabil.fieldByName(QStringLiteral("descricao")).value());
        ui_->B_Objeto_Custo->setEnabled(false);
        ui_->DBEdit16->setEnabled(false);
        return;
    }
    // A cost centre value of 1 with 3 cost objects opens the field and the search button and keeps
    // the object already stored. A value of 0 locks both and empties the object with its name.
    const bool withCostCentre = costCentre != 0;
    ui_->B_Objeto_Custo->setEnabled(withCostCentre);
    ui_->DBEdit16->setEnabled(withCostCentre);
    ui::setBackgroundColour(ui_->DBEdit16, withCostCentre ? ui::windowColour() : ui::menuColour());
    if (!withCostCentre) {
        setField("OBJETO_CUSTO_RETENCAO", db::Value());
        setField("NOME_OBJ_CUSTO", db::Value());
    }
}

}  // namespace zavro::icms_groups
