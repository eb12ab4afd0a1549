#pragma once

#include "validation.h"

#include <framework/entry_grid5.h>

namespace zavro::purchase_parameters {

enum TPermissaoUsuario { puIncluir, puExcluir };

// The list of the companies' cattle-purchase parameters, one row per company.
// Its query is the record set the detail form edits.
class TF_ParametrosCompraGado : public framework::TF_EntryGrid5 {
public:
    explicit TF_ParametrosCompraGado(db::Connection* database, QWidget* parent = nullptr);

    void B_LocalizaClick() override;
    void MainTableAfterOpen() override;
    void MainTableAfterInsert();
    // Writes the two Funrural texts of the open detail form for the record.
    // The detail form runs it inside its saving transaction, after the
    // record's own statement and before the one commit of the save.
    void writeFunruralTexts();
    // Grants or withdraws the additional freight value right of one user, or
    // of every user when the name is empty (or "TODOS").
    void AtualizaPermissaoUsuarioValorAdicionalFrete(const QString& Username, TPermissaoUsuario permissao);
    // Shows the detail form's "reserved by cattle farmer" check box when lots
    // may be reserved by hand and the lot type is manual.
    void HabilitaDesabilitaCheckLote(QWidget* dbcbLoteAbateReservaPecuarista);

    ui::Grid* DBGrid1;
    // The open detail form's part in the checks before saving; none while no detail form is open.
    OpenDetailForm* detailForm = nullptr;

protected:
    void FormShow() override;
};

}  // namespace zavro::purchase_parameters
