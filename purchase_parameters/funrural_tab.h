#pragma once

#include <db/query_observer.h>
#include <framework/lookup.h>

#include <QList>
#include <QObject>

#include <memory>

namespace Ui {
class ParametersDetailFrame;
}

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::ui {
class DBEdit;
class DBMemo;
class SpeedButton;
}  // namespace zavro::ui

namespace zavro::purchase_parameters {

struct TaxTypeEdit;

// The "Funrural" invoicing sub-tab, laid out on the detail form's pages:
// "Geral" (free value, description, fixed rate, the rates for individuals and
// companies, commitment, how the note shows it, tax type), the substitution
// fields of the two DANFE texts, and the composition of the rate from its
// three contributions with totals that follow the parts as they are typed.
// Its controls carry their columns (`dataField`); the detail form binds them.
class FunruralTab : public QObject {
public:
    FunruralTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
                const int& planoContasUnificado, Ui::ParametersDetailFrame& frame, QObject* parent);

    // "C. Contábil FUNRURAL" under the unified chart of accounts, "Empenho FUNRURAL" otherwise.
    void showUnifiedChartCaptions(bool unified);
    // On a stored record the tax type is chosen once: its edit, button and
    // description are editable only while it is empty or one the check
    // refuses (a type that has since stopped being an entry type), so that a
    // replacement can always be chosen.
    void lockStoredTaxType();
    // The names and totals of the composition stay read-only whatever unlocks the tab.
    void keepComputedCellsReadOnly();

    void DBEdit9Exit();
    // The totals of the composition: the individuals' and the companies'.
    void edtFUNRURAL_PF_CONTRIBUICAOExit();
    void edtFUNRURAL_PJ_CONTRIBUICAOExit();
    // Puts a substitution field into a DANFE text at the caret.
    void addSubstitutionField(ui::DBMemo* memo);

private:
    void layOutGeneral(QWidget* page);
    void layOutDanfe(Ui::ParametersDetailFrame& frame);
    void layOutComposition(QWidget* page);
    // A tax-type edit with its search and check.
    void connectTaxType(ui::DBEdit* edit, ui::SpeedButton* button, const TaxTypeEdit& check);
    // The person's total of the parts; `typing`, when given, is the part's
    // edit being typed, which counts with the text it shows.
    void sumParts(const char* person, ui::DBEdit* typing = nullptr);

    db::Connection* database_;
    db::Query* record_;
    framework::SearchDialogs search_;
    const int& planoContasUnificado_;
    QWidget* lblEmpenhoFunrural_ = nullptr;
    ui::DBEdit* dbtTipoImpostoFunrural_ = nullptr;
    ui::SpeedButton* b_TipoFunrural_ = nullptr;
    QWidget* TxtTipoImpostoFunrural_ = nullptr;
    QList<ui::DBEdit*> readOnlyCells_;
    // The save's rule empties a refused tax type: the lock then gives way.
    std::unique_ptr<db::QueryObserver> taxTypeEmptied_;
};

}  // namespace zavro::purchase_parameters
