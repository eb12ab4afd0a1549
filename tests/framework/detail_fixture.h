/*
 * Supplies the detail form tests with a small form and a table to edit. Cadastro adds two edits
 * and a grid to whichever detail generation it is given, and CadastroTest opens `list` on a table
 * with one record, (1, 'Primeiro'). A test binds the form to the list, starts an operation on it
 * and compares names() with what it expects to be stored.
 */
#pragma once

#include "suite_fixture.h"

#include <modal_driver.h>

#include <db/update_sql.h>
#include <ui/data_controls.h>
#include <ui/grid_view.h>

#include <QAbstractButton>
#include <QTest>
#include <QVBoxLayout>

namespace zavro::test {

// A concrete detail form: one edit for the code, one for the name, and a grid.
template <class DetailGeneration>
class Cadastro : public DetailGeneration {
public:
    explicit Cadastro(db::Connection* database) : DetailGeneration(database) {
        // The base depends on the template parameter, so its members are found through `this`.
        QWidget* area = this->clientArea();
        auto* layout = new QVBoxLayout(area);
        codigo = new ui::DBEdit(area);
        nome = new ui::DBEdit(area);
        grid = new ui::Grid(area);
        layout->addWidget(codigo);
        layout->addWidget(nome);
        layout->addWidget(grid);
        this->FirstTabField = codigo;
    }
    // Kept apart from the constructor, so a test such as the deleting one can use a form without
    // bound edits.
    void bindTo(db::Query& query) {
        codigo->bind(&query, "CODIGO");
        nome->bind(&query, "NOME");
    }
    ui::DBEdit* codigo;
    ui::DBEdit* nome;
    ui::Grid* grid;
};

// A table of records with a unique code, listed by `list` with cached updates.
class CadastroTest : public SuiteTest {
protected:
    bool onPostgres() const { return GetParam() == BackendKind::Postgres; }
    void SetUp() override {
        SuiteTest::SetUp();
        connection->executeNative("CREATE TABLE \"CADASTRO\" (\"CODIGO\" NUMERIC NOT NULL PRIMARY KEY, "
                                  "\"NOME\" VARCHAR(40) NOT NULL)");
        connection->execute("INSERT INTO cadastro (codigo, nome) VALUES (1, 'Primeiro')");
        update.insertSql = QStringList{"INSERT INTO cadastro (codigo, nome) VALUES (:CODIGO, :NOME)"};
        // The code itself may change: turning 1 into 5 sets codigo to 5 where codigo is still 1,
        // the OLD value.
        update.modifySql = QStringList{"UPDATE cadastro SET codigo = :CODIGO, nome = :NOME WHERE codigo = :OLD_CODIGO"};
        update.deleteSql = QStringList{"DELETE FROM cadastro WHERE codigo = :OLD_CODIGO"};
        list.setConnection(connection.get());
        list.setSql("SELECT codigo, nome FROM cadastro ORDER BY codigo");
        list.cachedUpdates = true;
        list.updateObject = &update;
        list.open();
        forbid(0, 0, 0);
    }
    // Queries the table, so an edit still waiting in the list's cache does not count as saved.
    QStringList names() {
        QStringList all;
        for (const db::Row& row : allRows(*connection, "SELECT nome FROM cadastro ORDER BY codigo"))
            all << row[0].toString();
        return all;
    }
    static void typeInto(ui::DBEdit* edit, const QString& text) {
        edit->setFocus();
        // Selecting first makes the typed text replace the old value. The focus stays in the edit,
        // as if the user had not left it yet.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The cast is unchecked, so the name must be that of a button.
    static void click(QWidget* form, const char* name) { static_cast<QAbstractButton*>(findControl(form, name))->click(); }
    // Declared before `list`, which keeps a pointer to it; members are destroyed in reverse order,
    // so the list goes first.
    db::UpdateSql update;
    db::Query list;
};

}  // namespace zavro::test
