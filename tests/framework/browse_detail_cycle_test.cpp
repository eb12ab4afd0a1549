// A browse list and its detail form driven with the keyboard only: insert,
// change and delete a record.
#include "suite_fixture.h"

#include <modal_driver.h>

#include <db/update_sql.h>
#include <framework/detail_form.h>
#include <framework/entry_grid5.h>
#include <ui/data_controls.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace zavro;

namespace {

// The detail form of the cycle: a code and a name edit. The constructor leaves them unbound;
// ProdutorLista::detail binds them to the list's current record.
class ProdutorDetalhe : public framework::TF_DetailGrid5 {
public:
    explicit ProdutorDetalhe(db::Connection* database) : TF_DetailGrid5(database) {
        auto* layout = new QVBoxLayout(clientArea());
        codigo = new ui::DBEdit(clientArea());
        nome = new ui::DBEdit(clientArea());
        layout->addWidget(codigo);
        layout->addWidget(nome);
        // Typing in the test starts with the code, so the code edit has to be the first field.
        FirstTabField = codigo;
    }
    ui::DBEdit* codigo;
    ui::DBEdit* nome;
};

// The browse list under test. Each operation creates a detail form on the stack and hands it
// MainTable, so the list and the detail work on the same record.
class ProdutorLista : public framework::TF_EntryGrid5 {
public:
    explicit ProdutorLista(db::Connection* database) : TF_EntryGrid5(database), database_(database) {
        MainTable.sql = QStringList{"SELECT codigo, nome FROM produtor", "/* Clausula WHERE */",
                                    "/* Clausula ORDER BY */", "ORDER BY codigo"};
        UPD_MainTable.insertSql = QStringList{"INSERT INTO produtor (codigo, nome) VALUES (:CODIGO, :NOME)"};
        // OLD_CODIGO carries the key as it was before the edit, which is how the stored row is
        // found.
        UPD_MainTable.modifySql = QStringList{"UPDATE produtor SET nome = :NOME WHERE codigo = :OLD_CODIGO"};
        UPD_MainTable.deleteSql = QStringList{"DELETE FROM produtor WHERE codigo = :OLD_CODIGO"};
        grid = new ui::Grid(clientArea());
        (new QVBoxLayout(clientArea()))->addWidget(grid);
        grid->setDataset(&MainTable);
        connect(B_Novo, &QToolButton::clicked, this, [this] { detail([this](ProdutorDetalhe& d) { d.NovoRegistro(MainTable); }); });
    }
    void B_AlteraClick() override { detail([this](ProdutorDetalhe& d) { d.AlteraRegistro(MainTable); }); }
    // No edits are bound, because deleting asks a question and needs no typing.
    void B_ExcluiClick() override {
        ProdutorDetalhe form(database_);
        form.ExcluiRegistro(MainTable, true, 0);
    }
    ui::Grid* grid;

private:
    // The operation must finish before this returns, since the form is destroyed at the closing
    // brace. It does, because the detail form runs modally until it is closed.
    void detail(const std::function<void(ProdutorDetalhe&)>& operation) {
        ProdutorDetalhe form(database_);
        form.codigo->bind(&MainTable, "CODIGO");
        form.nome->bind(&MainTable, "NOME");
        operation(form);
    }
    db::Connection* database_;
};

class BrowseDetailCycleTest : public test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connection->executeNative("CREATE TABLE \"PRODUTOR\" (\"CODIGO\" NUMERIC NOT NULL PRIMARY KEY, "
                                  "\"NOME\" VARCHAR(40) NOT NULL)");
        forbid(0, 0, 0);
    }
    // Reads the table with a query of its own, so the checks see what was stored and not what the
    // list shows.
    QStringList names() {
        QStringList all;
        for (const db::Row& row : test::allRows(*connection, "SELECT nome FROM produtor ORDER BY codigo"))
            all << row[0].toString();
        return all;
    }
    // Needs a focused control; unlike key(), it has no window to fall back on.
    static void keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Pending events run first, so that a focus change caused by the previous key has taken
        // effect before the target is chosen.
        QCoreApplication::processEvents();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(target, pressed, modifiers);
    }
    // Runs `typing` in the detail form as soon as it is shown.
    static test::PendingModal inDetail(const std::function<void()>& typing) {
        // Copies `typing` into the handler, which runs later than this call. The returned
        // PendingModal has to be kept by the caller while the form opens.
        return test::onNextModal([typing](QWidget* shown) {
            QApplication::setActiveWindow(shown);
            QCoreApplication::processEvents();
            typing();
        });
    }
};

// Walks one record through its life: Insert adds it, Alt+Enter changes it, and Ctrl+Delete removes
// it after a question. The table is read after each step.
TEST_P(BrowseDetailCycleTest, InsertChangeAndDeleteWithTheKeyboardOnly) {
    ProdutorLista list(connection.get());
    list.show();
    QApplication::setActiveWindow(&list);
    list.grid->setFocus();
    {
        // Prepared before the key that opens the form, because that key press does not return
        // until the modal form has closed.
        const auto typing = inDetail([] {
            keys("10");
            // Enter moves from the code to the name, and Ctrl+S then saves and closes.
            key(Qt::Key_Return);
            keys("Fazenda Boa Vista");
            key(Qt::Key_S, Qt::ControlModifier);
        });
        key(Qt::Key_Insert);
    }
    EXPECT_EQ(names(), QStringList{"Fazenda Boa Vista"});
    // The closed detail form took the focus with it, so the list is made active again before the
    // next key.
    QApplication::setActiveWindow(&list);
    list.grid->setFocus();
    {
        const auto typing = inDetail([] {
            key(Qt::Key_Return);
            // The name edit already holds the old text; selecting it makes the typing replace
            // "Fazenda Boa Vista" instead of adding to it.
            static_cast<QLineEdit*>(QApplication::focusWidget())->selectAll();
            keys("Fazenda Nova");
            key(Qt::Key_S, Qt::ControlModifier);
        });
        key(Qt::Key_Return, Qt::AltModifier);
    }
    EXPECT_EQ(names(), QStringList{"Fazenda Nova"});
    QApplication::setActiveWindow(&list);
    list.grid->setFocus();
    key(Qt::Key_Delete, Qt::ControlModifier);
    // One question in all: neither saving the new record nor saving the change asked anything.
    EXPECT_EQ(user.told, QStringList{"Deseja excluir registro?"});
    EXPECT_TRUE(names().isEmpty());
}

ZAVRO_ON_EVERY_SUITE_BACKEND(BrowseDetailCycleTest);

}  // namespace
