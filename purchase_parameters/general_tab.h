#pragma once

#include "child_list.h"

#include <framework/lookup.h>

#include <QWidget>

#include <memory>

namespace Ui {
class GeneralTab;
}

namespace zavro::purchase_parameters {

// The "Geral" tab of the parameters form: printing of the SIF and NPR forms,
// slaughter and purchase settings, the transfer and receiving lookups, and the
// production lines whose cattle are weighed at receipt.
class GeneralTab : public QWidget {
public:
    GeneralTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
               const int& planoContasUnificado, QWidget* parent = nullptr);
    ~GeneralTab() override;

    // The production lines of the company; a ticked line is written as soon as its row is posted.
    db::Query& Q_LinhaProducao() { return lines_.rows; }

    void openProductionLines(const db::Value& company);
    // Posts a production line still being edited.
    void postProductionLine();
    // The transfer commitment is an accounting account under the unified chart of accounts.
    void showUnifiedChartCaptions(bool unified);
    // The settlement report's layout is chosen when the record is created only.
    void lockLayoutChoice(bool locked);
    // The cattle owner and rural property of the receiving order.
    void showReceivingOrder(bool shown);

    void DBEdit12Exit();
    void DBEdit13Exit();
    void DBEdit15Exit();
    void DBEdit39Exit();
    void DBEdit40Exit();

private:
    void describe(const char* table, const char* column, const char* keyColumn, const char* codeColumn,
                  const char* into);

    ChildList lines_;
    std::unique_ptr<Ui::GeneralTab> ui_;
    db::Connection* database_;
    db::Query* record_;
};

}  // namespace zavro::purchase_parameters
