#pragma once

#include "settings_match.h"

#include <QFrame>

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QTreeWidget;

namespace zavro::db {
class Query;
}

namespace zavro::purchase_parameters {

// A small search box over a detail form: what the user types of a setting's
// name lists the settings it finds as "page › group › caption" with the value
// the record holds, best first, as the user types. Enter or a double click
// closes the box and takes the user to the chosen setting's control; Escape
// closes it and leaves everything as it was. The settings are those of the
// form as it stands (settingsOf), so a new control is found as soon as it is
// on a page.
class TF_LocalizaConfiguracao : public QFrame {
public:
    // `goTo` takes the user to a control; the box opens at the top of `anchor`.
    TF_LocalizaConfiguracao(QWidget* form, QWidget* anchor, db::Query& record, std::function<void(QWidget*)> goTo);
    ~TF_LocalizaConfiguracao() override;

    // "Localizar configuração" (Ctrl+F) in the form's menu, before its separator N1 when it has one.
    QAction* addMenuItem(QMenu& menu);
    // Opens the box, empty, over the form.
    void Abre();
    // The matches' places as listed, best first.
    QStringList listedPlaces() const;

    QLineEdit* edtLocalizar;
    QTreeWidget* lstConfiguracoes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listMatches();
    void chooseCurrent();

    QWidget* form_;
    QWidget* anchor_;
    db::Query& record_;
    std::function<void(QWidget*)> goTo_;
    std::vector<Setting> settings_;
    std::unique_ptr<SettingsIndex> index_;
};

}  // namespace zavro::purchase_parameters
