#pragma once

#include <framework/lookup.h>

#include <db/query.h>

#include <QObject>

#include <functional>

class QCheckBox;

namespace Ui {
class ParametersDetailFrame;
}

namespace zavro::framework {
class DetailForm;
}

namespace zavro::ui {
class SpeedButton;
}

namespace zavro::purchase_parameters {

class TF_ParametrosCompraGado;

// The "Fechamento Frete" invoicing sub-tab: the users of every company who
// may inform the additional freight value. The permission is a flag of the
// employee table, granted and revoked at once through the list's routine,
// whatever becomes of the parameters record.
class FreightClosingTab : public QObject {
public:
    FreightClosingTab(db::Connection* database, TF_ParametrosCompraGado& list, const framework::SearchDialogs& search,
                      framework::DetailForm& form, Ui::ParametersDetailFrame& frame, QObject* parent);

    // The users holding the permission.
    db::Query Q_UsuarioValorAdicionalFrete;

    // Read at every opening: the box is checked, without revoking anything, when some user holds it.
    void showUsers();
    // Buttons usable (on a visit that may write) and the list shown, or both off.
    void HabilitaUsuariosValorAdicionalFrete(bool enable);
    void ckbUtilizaPermissaoInformarValorAdicionalFreteClick();
    void BtnIncluirUsuarioValorAdicionalFreteClick();
    void BtnExcluirUsuarioValorAdicionalFreteClick();

private:
    void readUsers();
    // Revoking acts on the user the grid shows selected: the button follows the selection.
    void followSelection();

    db::Connection* database_;
    TF_ParametrosCompraGado& list_;
    framework::SearchDialogs search_;
    framework::DetailForm& form_;
    QCheckBox* ckbUtilizaPermissaoInformarValorAdicionalFrete = nullptr;
    ui::SpeedButton* BtnIncluirUsuarioValorAdicionalFrete = nullptr;
    ui::SpeedButton* BtnExcluirUsuarioValorAdicionalFrete = nullptr;
    ui::CxGrid* users_ = nullptr;
    bool usersEnabled_ = false;
};

}  // namespace zavro::purchase_parameters
