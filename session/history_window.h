#pragma once

#include "history_rows.h"

#include <framework/base_forms.h>

#include <db/query.h>

class QAction;
class QComboBox;
class QMenu;
class QDateEdit;
class QLineEdit;
class QLabel;

namespace zavro::ui {
class Grid;
}

namespace zavro::session {

// "Histórico de alterações": who changed which setting, when, from what to
// what, newest first; filtered by company (or one ICMS item), setting, user
// and dates; printable and exportable (framework::addListTools).
class TF_HistoricoAlteracoes : public framework::TF_Single_Form5 {
public:
    // `filter` says what the window opens on: a company (null: any), or one ICMS item (no company choice then).
    TF_HistoricoAlteracoes(db::Connection* database, SettingTexts settingTexts, const HistoryFilter& filter,
                           QWidget* parent = nullptr);

    // Reads the history again with the filters shown.
    void B_FiltraClick();

    QComboBox* cmbEmpresa;
    QLineEdit* edtConfiguracao;
    QLineEdit* edtUsuario;
    QDateEdit* dtpDesde;
    QDateEdit* dtpAte;
    ui::SpeedButton* B_Filtra;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_ExportaCSV;
    ui::SpeedButton* B_ExportaXLSX;
    ui::Grid* DBGrid1;
    db::Query Q_Historico;

private:
    db::Connection* database_;
    SettingTexts texts_;
    db::Value item_;
};

// The first day a date edit of the window shows as empty.
QDate noHistoryDate();

// Shows the window modally over `owner`.
void showHistory(db::Connection& database, QWidget* owner, SettingTexts settingTexts, const HistoryFilter& filter);
// "Histórico de alterações" at the end of a form's menu (HistoricoAlteracoes1), in the user's language.
QAction* addHistoryItem(QMenu& menu, const std::function<void()>& open);

}  // namespace zavro::session
