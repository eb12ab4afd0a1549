#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QGroupBox;

namespace Ui {
class ParametersDetailFrame;
}

namespace zavro::ui {
class DBEdit;
}

namespace zavro::purchase_parameters {

// The "Despesas Acessórias (ICMS Origem)" and "Bonificação" invoicing
// sub-tabs: whether the ICMS of origin is printed on the settlement (and then
// apportioned over the items and negotiable on the purchase order), and the
// bonus by lean-meat yield with its limits. Their controls carry their columns.
class ExpensesBonusTabs : public QObject {
public:
    ExpensesBonusTabs(Ui::ParametersDetailFrame& frame, QObject* parent);

    // The two inner boxes are usable only while the print box is checked and itself enabled.
    void HabilitaDespesasAcessorias();
    // The four yield and index edits are typed only while the bonus is used.
    void DBCkB_BonificacaoClick();

private:
    QAbstractButton* DBCheckBox30 = nullptr;
    QGroupBox* GroupBoxDespesasAcessorias = nullptr;
    QAbstractButton* DBCkB_Bonificacao = nullptr;
    QList<ui::DBEdit*> bonusEdits_;
};

}  // namespace zavro::purchase_parameters
