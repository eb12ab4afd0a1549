#pragma once

#include "copy_dialogue.h"
#include "validation.h"

#include <framework/entry_grid5.h>
#include <framework/lookup.h>
#include <session/change_history.h>

#include <functional>
#include <optional>

namespace zavro::purchase_parameters {

enum TPermissaoUsuario { puIncluir, puExcluir };

// The list of the companies' cattle-purchase parameters, one row per company.
// Its query is the record set the detail form edits.
class TF_ParametrosCompraGado : public framework::TF_EntryGrid5 {
public:
    // The detail form searches its codes in `search`.
    TF_ParametrosCompraGado(db::Connection* database, const framework::SearchDialogs& search, QWidget* parent = nullptr);

    // Opens the detail form for the operation of the sender (B_Novo, B_Altera,
    // B_Exclui or a double click in the list) and releases it afterwards.
    void B_NovoClick(QObject* Sender);
    void B_AlteraClick() override { B_NovoClick(B_Altera); }
    void B_ExcluiClick() override { B_NovoClick(B_Exclui); }
    void B_LocalizaClick() override;
    void MainTableAfterOpen() override;
    void MainTableAfterInsert();
    // Writes the two Funrural texts of the open detail form for the record.
    // The detail form runs it inside its saving transaction, after the
    // record's own statement and before the one commit of the save. Texts
    // another user saved since the record was read are not written over: the
    // save is refused as the record's own update would be.
    void writeFunruralTexts();
    // Grants or withdraws the additional freight value right of one user, or
    // of every user when the name is empty (or "TODOS").
    void AtualizaPermissaoUsuarioValorAdicionalFrete(const QString& Username, TPermissaoUsuario permissao);
    // Shows the detail form's "reserved by cattle farmer" check box when lots
    // may be reserved by hand and the lot type is manual.
    void HabilitaDesabilitaCheckLote(QWidget* dbcbLoteAbateReservaPecuarista);
    // Checks every company's parameters and lists the rules they fail (VerificarEmpresas1).
    void VerificarEmpresasClick();
    // Shows two companies' parameters side by side (CompararEmpresas1).
    void CompararEmpresasClick();
    // Who changed which setting of any company, when (HistoricoAlteracoes1).
    void HistoricoAlteracoesClick();
    // Starts a new company's parameters from another's (NovoAPartirDe1): asks for
    // both companies and opens the copy in the detail form, to be reviewed and
    // saved, the child lists with it, or given up.
    void NovoAPartirDeClick();
    // Opens a company's parameters for change, on the page of a control and with the focus on it.
    void openCompanyAt(int company, const QString& control);

    ui::Grid* DBGrid1;
    QAction* VerificarEmpresas1;
    QAction* CompararEmpresas1;
    QAction* NovoAPartirDe1;
    QAction* HistoricoAlteracoes1;
    // Shows the ICMS group list over a form, modally; the module sets it.
    std::function<void(QWidget* owner)> openIcmsGroups;
    // The open detail form's part in the checks before saving; none while no detail form is open.
    OpenDetailForm* detailForm = nullptr;

protected:
    void FormShow() override;

private:
    // Throws RecordConflict when a stored Funrural text is no longer the one the record was read with.
    void refuseTextsChangedSinceRead(const db::Value& company);

    framework::SearchDialogs search_;
    session::ChangeHistory history_;
    QString controlOnOpen_;  // for the next detail form, by openCompanyAt
    std::optional<CopyRequest> copyOnNew_;  // for the next new record, by NovoAPartirDeClick
    std::optional<int> copySource_;         // the source of the new record being reviewed, when it is a copy
};

}  // namespace zavro::purchase_parameters
