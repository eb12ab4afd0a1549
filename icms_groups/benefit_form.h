#pragma once

#include "benefit_rules.h"

#include <framework/detail_form.h>
#include <framework/lookup.h>

#include <memory>

class QGroupBox;

namespace zavro::ui {
class DBCheckBox;
class DBEdit;
class DBLookupComboBox;
class DBMemo;
class DBText;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::icms_groups {

// One tax benefit of an ICMS group item: its code, the company and state of a
// presumed credit with its rates, decree and formula, the retention's payable
// title, the SEFAZ 33 resolution of an "ID" benefit, and the fiscal report's
// adjustment codes, history and remark. It edits the item form's benefit
// query and reads the item's rate, reduction and name.
class TF_Grupo_Icms_Item_BeneficioFiscal : public framework::TF_DetailGrid2 {
public:
    // `unifiedChart`: the group detail's "plano_contas_unificado" switch.
    TF_Grupo_Icms_Item_BeneficioFiscal(db::Query& benefits, db::Query& item, int unifiedChart,
                                       const framework::SearchDialogs& search, QWidget* parent = nullptr);
    ~TF_Grupo_Icms_Item_BeneficioFiscal() override;

    BenefitRules& rules() { return *rules_; }
    // The form's controls by name, for the checks before the benefit is stored.
    ItemControls& controls() { return *controls_; }

    // The search of the fields a remark may name; the chosen one goes in at the caret.
    void B_AdicionaVariavelDadosClick();
    // The remarks other benefits of the same code use; the chosen one replaces the remark.
    void B_SubstituirVariavelDadosClick();

    db::Query Qr_V_BeneficioFiscal;

    QWidget* Pnl_BeneficioFiscal;
    ui::DBLookupComboBox* DBLookupComboBox1;
    QWidget* Pnl_Empresa;
    ui::DBEdit* Edit_CodigoEmpresa;
    ui::SpeedButton* SpB_Empresa;
    ui::DBText* DBText2;
    ui::DBText* DBText3;
    QWidget* Pnl_Aliquota;
    ui::DBEdit* DBEdit3;
    QWidget* Pnl_Descreto;
    ui::DBEdit* DBEdit4;
    ui::DBEdit* DBEdit6;
    ui::DBMemo* DBMemo2;
    QWidget* Pnl_PossuiResolucao;
    ui::DBCheckBox* CkB_PossuiResolucao;
    ui::DBEdit* Edit_ReducaoBeneficioFiscal;
    ui::DBEdit* DBEdit8;
    QGroupBox* Pnl_GeraTitulo;
    ui::DBCheckBox* DBCheckBox1;
    ui::DBEdit* DBEdit17;
    ui::DBEdit* DBEdit12;
    ui::SpeedButton* B_EmpresaLocal;
    ui::DBEdit* DBEdit13;
    ui::SpeedButton* B_Especie;
    ui::DBEdit* DBEdit14;
    ui::SpeedButton* B_Fornecedor;
    ui::DBEdit* DBEdit15;
    ui::SpeedButton* B_ContaContabil;
    ui::DBEdit* DBEdit16;
    ui::SpeedButton* B_Objeto_Custo;
    QGroupBox* Pnl_ApuracaoEFD;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdit5;
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* B_HistoricoEFD;
    ui::DBText* DBText1;
    ui::DBMemo* DBM_Observacao;
    ui::SpeedButton* B_AdicionaVariavelDados;
    ui::SpeedButton* B_SubstituirVariavelDados;

protected:
    void FormShow() override;

private:
    void layOut();
    QWidget* benefitPanels();
    QGroupBox* retentionGroup();
    QGroupBox* fiscalReportGroup();
    void connectLookups();
    void connectRules();
    void fitHeight(int height);

    db::Query& benefits_;
    db::Query& item_;
    int unifiedChart_;
    framework::SearchDialogs search_;
    std::unique_ptr<ItemControls> controls_;
    std::unique_ptr<BenefitRules> rules_;
};

}  // namespace zavro::icms_groups
