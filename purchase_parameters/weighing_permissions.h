#pragma once

#include "child_list.h"

#include <framework/lookup.h>

#include <QObject>

namespace zavro::framework {
class DetailForm;
}

namespace zavro::ui {
class SpeedButton;
}

namespace zavro::purchase_parameters {

// The "Permissão Alteração Pesagem" page: the database users allowed to
// change the company's slaughter weighings, each added or removed at once.
// A user is listed for one company at most.
class WeighingPermissions : public QObject {
public:
    WeighingPermissions(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                        framework::DetailForm& form, QWidget* page);

    db::Query& qryUsuario() { return users_.rows; }

    void openFor(const db::Value& company);
    // Saves the record first, so that the user belongs to a stored company.
    void B_AdicionaUsuarioClick();
    void B_ExcluiUsuarioClick();

private:
    void layOut(QWidget* page);
    void followRows();

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
    framework::DetailForm& form_;
    ChildList users_;
    ui::SpeedButton* B_AdicionaUsuario = nullptr;
    ui::SpeedButton* B_ExcluiUsuario = nullptr;
};

}  // namespace zavro::purchase_parameters
