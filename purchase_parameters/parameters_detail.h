#pragma once

#include "open_detail_form.h"

#include <framework/detail_form.h>
#include <framework/lookup.h>

#include <ui/control_reach.h>

#include <memory>

namespace Ui {
class ParametersDetailFrame;
}

namespace zavro::purchase_parameters {

class AdvanceTab;
class CategoriesTab;
class DeadAnimalsTab;
class EntryNoteTab;
class ExpensesBonusTabs;
class FreightClosingTab;
class FundeinfraExemptions;
class FundesaTab;
class FunruralTab;
class GeneralTab;
class HumpProducts;
class InvoicingPanel;
class LevyTabs;
class OperationNatures;
class PayablesTab;
class ScheduleTab;
class StockTab;
class TF_LocalizaConfiguracao;
class TareTab;
class TfsaTab;
class TF_ParametrosCompraGado;
class TraceabilityTab;
class WeighingPanel;
class WeighingPermissions;

// The detail form of one company's cattle-purchase parameters: the company
// in the header above the tabs of every group of settings. It edits the
// list's record; a stored record opens with the settings fixed at creation
// locked.
class TF_ParametrosCompraGadoDetalhe : public framework::TF_DetailGrid5, public OpenDetailForm {
public:
    TF_ParametrosCompraGadoDetalhe(TF_ParametrosCompraGado& list, const framework::SearchDialogs& search,
                                   QWidget* parent = nullptr);
    ~TF_ParametrosCompraGadoDetalhe() override;

    // 1: the company uses the unified chart of accounts (read at every opening).
    int plano_contas_unificado = 0;

    GeneralTab* general() const { return general_; }
    InvoicingPanel* invoicing() const { return invoicing_; }
    FunruralTab* funrural() const { return funrural_; }
    TfsaTab& tfsa() const { return *tfsa_; }
    FundeinfraExemptions& fundeinfra() const { return *fundeinfra_; }
    FundesaTab& fundesa() const { return *fundesa_; }
    OperationNatures& natures() const { return *natures_; }
    FreightClosingTab& freight() const { return *freight_; }
    TareTab& tares() const { return *tares_; }
    WeighingPermissions& weighingUsers() const { return *weighingUsers_; }
    HumpProducts& humpProducts() const { return *humpProducts_; }
    TraceabilityTab& traceability() const { return *traceability_; }
    EntryNoteTab& entryNote() const { return *entryNote_; }
    TF_LocalizaConfiguracao& settingsSearch() const { return *settingsSearch_; }

    void DBEdit1Exit();
    void PageControl1Change();
    void PageControl3Change();
    void PgCFunruralChange();
    void GeralShow();
    void tbRastreabilidadeShow();
    void TabSheet10Show();
    // Who changed which setting of this company, when (HistoricoAlteracoes1).
    void HistoricoAlteracoesClick();
    QAction* HistoricoAlteracoes1;

    int planoContasUnificado() const override { return plano_contas_unificado; }
    bool ValidarOcorrenciaAcerto(const QString& occurrence) override;
    void postTfsa() override;
    void focusEdit(const QString& name) override;
    // Shows the pages a control lies on, the outermost first, scrolls it into
    // view and gives it the focus (for `reason`), or marks it for a moment when
    // it cannot take the focus.
    ui::Reached showControl(QWidget* control, Qt::FocusReason reason = Qt::OtherFocusReason);
    // The control shown, with the focus, once the form has shown (none: its first field).
    QString controlOnShow;
    QString funruralPayrollText() const override;
    QString funruralRevenueText() const override;

protected:
    void FormShow() override;
    void postChildRows() override;
    std::vector<db::Query*> childRowLists() override;
    // The new record's weight-discount, validity and carcass-label boxes take effect.
    bool B_NovoClick() override;
    // A record saved before its first child row keeps the form as it was
    // opened, but its company, now its stored key, is locked.
    void storedWhileOpen() override;

private:
    db::Query& record() const { return *MainTable; }
    bool changeMode() const;
    void applyModeLocks();

    std::unique_ptr<Ui::ParametersDetailFrame> ui_;
    TF_ParametrosCompraGado& list_;
    db::Connection* database_;
    GeneralTab* general_;
    InvoicingPanel* invoicing_;
    FunruralTab* funrural_;
    LevyTabs* levies_;
    TfsaTab* tfsa_;
    FundeinfraExemptions* fundeinfra_;
    FundesaTab* fundesa_;
    PayablesTab* payables_;
    CategoriesTab* categories_;
    OperationNatures* natures_;
    ExpensesBonusTabs* expensesBonus_;
    DeadAnimalsTab* deadAnimals_;
    FreightClosingTab* freight_;
    WeighingPanel* weighing_;
    TareTab* tares_;
    WeighingPermissions* weighingUsers_;
    HumpProducts* humpProducts_;
    ScheduleTab* schedule_;
    TraceabilityTab* traceability_;
    StockTab* stock_;
    AdvanceTab* advance_;
    EntryNoteTab* entryNote_;
    TF_LocalizaConfiguracao* settingsSearch_;
};

// The detail form while the list has one open.
extern TF_ParametrosCompraGadoDetalhe* F_ParametrosCompraGadoDetalhe;

}  // namespace zavro::purchase_parameters
