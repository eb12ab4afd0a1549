#pragma once

#include "filter_statement.h"

#include <db/query.h>
#include <ui/grid_view.h>

#include <QDialog>

namespace zavro::framework {

// The filter of the newer browse form: a grid of criterion rows (connector,
// field, operator, values) that, once proved by an always-false test, is
// written into the browse query's own statement.
class TF_FiltroGlobal2 : public QDialog {
public:
    explicit TF_FiltroGlobal2(db::Connection* database, QWidget* parent = nullptr);

    // The criterion rows, in memory only (the browse form keeps a copy between uses).
    db::Query Q_Criterio;
    db::Parameters ParametersValues;
    QString CampoDefault;
    bool OK = false;

    // Shows the dialog for the browse query and, when the user confirms valid
    // criteria, rewrites and reopens it.
    void Filtro(db::Query& MTable);

    // The criterion rows of a dataset shaped like Q_Criterio.
    static std::vector<Criterion> criteriaOf(db::Query& rows);
    // The statement that shapes a criterion dataset.
    static QString criterionStatement();

private:
    void setUpGrid(const QStringList& fields);
    void applyOperatorRule(int column);
    bool operatorIs(int row, const QString& word) const;

    db::Query QryTeste;
    ui::Grid* grid_;
};

}  // namespace zavro::framework
