#pragma once

#include <db/query.h>

#include <QObject>

class QRadioButton;

namespace Ui {
class ParametersDetailFrame;
}

namespace zavro::ui {
class CxDBSpinEdit;
class CxDBTimeEdit;
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

class TF_ParametrosCompraGado;

// The slaughter "Escala" sub-tab: when the daily schedule starts and how
// fast it runs, where animals are received, what the printed schedule shows
// (the company's name or another identification) and how lots are formed.
class ScheduleTab : public QObject {
public:
    ScheduleTab(db::Connection* database, db::Query* record, TF_ParametrosCompraGado& list,
                Ui::ParametersDetailFrame& frame, QObject* parent);

    db::Query Q_TipoLote;
    db::Query Q_FormaEscala;

    void openLists();
    // "Razão Social" when the record has no identification of its own, "Outra" otherwise.
    void showIdentification();
    // The times and the pace are fixed in change mode, where a receiving
    // place that could never be saved stays editable; "Forma Escala de
    // Abate" is always usable.
    void applyModeLock(bool changeMode);
    void rb_razao_socialClick();
    void rb_outraClick();
    // The lot-reservation box is shown for manual lots, when the suite allows reserving them.
    void cmbTipoLoteClick();
    // A place of blanks only is told, and the focus given back to the edit.
    void dbeLocalRecebimentoAnimaisExit();

private:
    void layOut(Ui::ParametersDetailFrame& frame);
    void layOutPrinting(QWidget* page);
    void layOutLots(QWidget* page);
    void showOther(bool shown);

    db::Query* record_;
    TF_ParametrosCompraGado& list_;
    ui::CxDBTimeEdit* cxDBTimeEdit1 = nullptr;
    ui::CxDBTimeEdit* cxDBTimeEdit2 = nullptr;
    ui::CxDBSpinEdit* cxDBSpinEdit1 = nullptr;
    ui::DBEdit* dbeLocalRecebimentoAnimais = nullptr;
    QRadioButton* rb_razao_social = nullptr;
    QRadioButton* rb_outra = nullptr;
    ui::DBEdit* DBEdit27 = nullptr;
    ui::DBLookupComboBox* cmbTipoLote = nullptr;
    ui::DBCheckBox* dbcbLoteAbateReservaPecuarista = nullptr;
    ui::DBLookupComboBox* cmbFormaEscala = nullptr;
};

}  // namespace zavro::purchase_parameters
