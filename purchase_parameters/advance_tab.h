#pragma once

#include <framework/lookup.h>

#include <QObject>

class QLabel;
class QWidget;

namespace zavro::db {
class Connection;
class Query;
}  // namespace zavro::db

namespace zavro::purchase_parameters {

// The "Adiantamento" tab: the commitments (accounting accounts under the
// unified chart), the cost object and the accounting history of the advance
// paid to a cattle seller.
class AdvanceTab : public QObject {
public:
    AdvanceTab(db::Connection* database, db::Query* record, const framework::SearchDialogs& search,
               const int& planoContasUnificado, QWidget* page);

    void showUnifiedChartCaptions(bool unified);
    // The history is shown only when the accounting parameter asks for it.
    void showHistory();
    // The history code typed or chosen gives the stored key and the description.
    void DBEdit35Exit();

private:
    void layOut(QWidget* page, const framework::SearchDialogs& search, const int& planoContasUnificado);

    db::Connection* database_;
    db::Query* record_;
    QLabel* lblEmpenhoCompra = nullptr;
    QLabel* lblEmpenhoAdiantamentoIcms = nullptr;
    QWidget* panelHistorico = nullptr;
    QLabel* lblHistorico = nullptr;
};

}  // namespace zavro::purchase_parameters
