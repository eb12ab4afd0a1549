#pragma once

#include <framework/lookup.h>

#include <QList>
#include <QObject>

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::ui {
class CxDBRadioGroup;
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

// The traceability page "Classificação Final": when the final
// classification happens, its operator's options, the label and its
// simultaneous printing, and the automated carcass classification of a
// third-party system (its API and standard quality from version 2.0).
class FinalClassificationTab : public QObject {
public:
    // The API or the standard quality of the automated classification.
    struct Integration;

    FinalClassificationTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                           QWidget* page);

    // Shown only for a classification before the slaughter weighing.
    void HabilitaLocalImpressaoRastreado();
    // Usable only for a classification before the slaughter weighing.
    void HabilitaForaSequencia();
    // Unchecked, the six printer flags become 0 (by the user's click also the
    // empty ones); their boxes follow the box.
    void chkEtqSimultaneasClick(bool byUser);
    // Version 2.0 opens the API and the standard quality; another choice
    // locks and (when `clearing`) empties them.
    void cxDBRadioGroup5Click(bool clearing);
    // At every opening, after the mode's locks: the password and focus boxes
    // usable in change mode only while unset, the print location and the
    // out-of-sequence box by the mode, the simultaneous labels and the
    // automated classification usable (its lookups by its version).
    void followOpening(bool changeMode);
    // An inactive or unknown layout is told and kept.
    void DBEdit22Exit();

private:
    void layOut(QWidget* page, const framework::SearchDialogs& search);
    void addIntegration(QWidget* group, int row, const Integration& integration,
                        const framework::SearchDialogs& search);
    // The API's or the standard quality's description; one not found is told and emptied.
    void integrationExit(const Integration& integration, ui::DBEdit* edit);
    bool editing() const;

    db::Connection* database_;
    db::Query* record_;
    ui::DBRadioGroup* rdgModoClassificacaoFinal = nullptr;
    ui::DBCheckBox* DBCheckBoxForaSequencia = nullptr;
    ui::DBRadioGroup* rdgLocalImpressaoRastreado = nullptr;
    ui::DBCheckBox* dbchkSolicitarSenhaLeituraManual = nullptr;
    ui::DBCheckBox* chkManterFocoCalssFinal = nullptr;
    ui::DBCheckBox* chkEtqSimultaneas = nullptr;
    ui::DBComboBox* cmbFormaImpressaoEtiqueta = nullptr;
    QList<ui::DBCheckBox*> printerBoxes_;
    ui::CxDBRadioGroup* cxDBRadioGroup5 = nullptr;
    QList<ui::DBEdit*> integrationEdits_;
    QList<ui::SpeedButton*> integrationButtons_;
};

}  // namespace zavro::purchase_parameters
