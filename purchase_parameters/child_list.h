#pragma once

#include <db/query.h>
#include <db/update_sql.h>
#include <session/change_history.h>

#include <QString>

#include <functional>
#include <vector>

namespace zavro::ui {
class SpeedButton;
}

namespace zavro::purchase_parameters {

// A list of rows hanging on the record's company (or shared by every
// company, without a company parameter): posted rows and deleted ones are
// written at once, each on its own, whatever becomes of the record. A write
// that fails leaves the list as the database holds it.
class ChildList {
public:
    ChildList(db::Connection* database, const QString& companyParameter = {});

    // A column of the rows that names a row of another table by its code.
    struct CodeColumn {
        QString column;
        QString table;
        QString keyColumn;
        QString unknown;  // what a code that names no row is told with, by the column's title
    };

    db::Query rows;
    db::UpdateSql updates;
    // A row posted with a code that names no row is refused ("Categoria
    // Entrada não cadastrada!") and stays in the grid to be mended; nothing is written.
    std::vector<CodeColumn> codeColumns;
    // Runs before each row is posted, once its codes are known good.
    std::function<void()> beforePost;
    // Runs after each row written or deleted.
    std::function<void()> afterWrite;

    // Closes the list and opens it again for the company.
    void openFor(const db::Value& company);
    // Closes the list and opens it again as it was.
    void readAgain();
    // A row is being typed or added.
    bool pending() const;
    void postPending();
    // A remove button acts only while the list has rows (or one is being added) and the visit may write.
    void enableRemove(ui::SpeedButton* remove, bool mayWrite);
    // The current row's `into` gets the DESCRICAO of `table` whose `keyColumn`
    // is the row's code in `codeColumn`; empty without a code or a match.
    void describe(const QString& codeColumn, const QString& table, const QString& keyColumn, const QString& into);

private:
    void refuseUnknownCodes();
    // The company a written row's history names when the row does not: the
    // list's company, or else the record the detail form shows.
    db::Value historyCompany() const;

    QString companyParameter_;
    session::ChangeHistory history_;
};

// A code column not set: null, empty or 0.
bool unsetCode(const db::Field& code);

// The company code written into a search statement: a whole number, or NULL
// when there is none; never text taken from the user.
QString companyNumber(const db::Value& company);
// The same as a quoted text literal ('12'), for the statements that compare the company as text.
QString companyText(const db::Value& company);

}  // namespace zavro::purchase_parameters
