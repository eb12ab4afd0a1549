#pragma once

#include <framework/lookup.h>

#include <db/query.h>

#include <QObject>

class QGroupBox;

namespace zavro::ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

// The top panel of the slaughter "Geral" sub-tab: the scale and its serial
// port, the packing list, the carcass label of animals without traceability
// and the summaries the weighing screen shows.
class WeighingPanel : public QObject {
public:
    WeighingPanel(db::Connection* database, db::Query* record, const framework::SearchDialogs& search, QWidget* panel);

    db::Query Q_boletimAbate;
    db::Query qryQuandoImprimir;

    void openBulletinList();
    // Whatever the mode: the summaries and the label group usable, "Quando
    // Imprimir" read again and disabled until the label box is clicked.
    void enableAlwaysUsable();
    // The carcass label's port follows the mode; the serial gun's box, which
    // no statement stores, is never changed here.
    void applyModeLock(bool changeMode);
    // "Quando Imprimir" follows the label box.
    void DBCheckBox27Click();
    // An inactive or unknown layout is told and kept; another gets its description.
    void dbLayoutAbateExit();

private:
    void layOut(QWidget* panel, const framework::SearchDialogs& search);
    QGroupBox* labelGroup(QWidget* panel, const framework::SearchDialogs& search);
    QGroupBox* summaryGroup(QWidget* panel);

    db::Connection* database_;
    db::Query* record_;
    ui::DBCheckBox* dbcbUtilizaPistolaTipificacao = nullptr;
    ui::DBCheckBox* DBCheckBox27 = nullptr;
    QGroupBox* grbEtiquetaSemRastreabilidade = nullptr;
    ui::DBLookupComboBox* cmbQuandoImprimir = nullptr;
    ui::DBComboBox* DBComboBox8 = nullptr;
    QGroupBox* grbExibicaoResumoAbate = nullptr;
};

}  // namespace zavro::purchase_parameters
