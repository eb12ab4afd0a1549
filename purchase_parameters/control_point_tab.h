#pragma once

#include <framework/lookup.h>

#include <db/query.h>

#include <QObject>

namespace zavro::ui {
class CxDBSpinEdit;
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

// The traceability page "Ponto Controle #1": how the animal is identified
// (badge and its size, or label and its layout), how the first point
// disqualifies (the age tolerance, the default reason), and what it asks of
// the operator.
class ControlPointTab : public QObject {
public:
    ControlPointTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search, QWidget* page);

    db::Query Q_PontoDesclassificacao;

    void openControlPoints();
    // At every opening, after the mode's locks: the tolerance panel (in
    // insert mode; change mode keeps it locked), the gender confirmation and
    // the badge size follow their controls.
    void followOpening(bool changeMode);
    // The badge size is typed only for identification by badge ("Crachá").
    void HabilitaTamanhoCracha();
    // The tolerance panel follows its box.
    void DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1Click();
    // The gender confirmation is usable only while the gender is asked (and that box usable).
    void DBChckInformaGeneroPonto1Click();
    // A reason that does not exist or is inactive is told and emptied.
    void DBEdit34Exit();

private:
    void layOut(QWidget* page, const framework::SearchDialogs& search);

    db::Connection* database_;
    db::Query* record_;
    ui::DBRadioGroup* DBRadioGroup1 = nullptr;
    ui::CxDBSpinEdit* cxDBSpinEdit2 = nullptr;
    ui::DBCheckBox* DBCheckBoxUtilizaToleranciaDesclassificacaoIdadePonto1 = nullptr;
    QWidget* pnlTolerancia = nullptr;
    ui::DBCheckBox* DBChckInformaGeneroPonto1 = nullptr;
    ui::DBCheckBox* DBChkBxConfirmaGenero = nullptr;
};

}  // namespace zavro::purchase_parameters
