#include "detail_fixture.h"

#include <purchase_parameters/operation_natures.h>

#include <QLineEdit>

using namespace zavro;

namespace {

// The natures of operation of further entry categories ("Outras Operações").
class OperationNaturesTest : public test::ParametersDetailTest {
protected:
    // A new record for company 4 that passes every check, on the tab of the list.
    void inNewRecord(const std::function<void(db::Query& natures)>& act) {
        inDetail("B_Novo", 0, [&](Detail& detail) {
            field("CODIGO_EMPRESA").setValue(4);
            field("FUNRURAL_PESSOA_FISICA").setValue(0);
            field("CATEGORIA_A_PRAZO").setValue(1);
            showPage("TabSheetOutrasOperacoes");
            act(detail.natures().Q_Paramentros_Natureza_Operacao());
        });
    }
    // Types a cell of the row being added or changed and confirms it.
    static void typeInRow(const db::Query& natures, int column, const QString& text) {
        const int row = natures.state() == db::Query::State::Insert ? natures.insertRow() : natures.recNo();
        typeInCell("cxGrid2", row, column, text);
        key(Qt::Key_Return);
    }
    static void fillRow(const db::Query& natures, const char* category, const char* inside, const char* outside) {
        typeInRow(natures, 0, QString::fromLatin1(category));
        typeInRow(natures, 2, QString::fromLatin1(inside));
        typeInRow(natures, 3, QString::fromLatin1(outside));
    }
    QStringList storedNatures() {
        return childRows("parametros_natureza_operacao",
                         "sequencial_categoria_entrada, natureza_dentro_estado, natureza_fora_estado, gera_financeiro",
                         4);
    }
};

// A row is written once complete and checked; an incomplete one waits silently.
TEST_P(OperationNaturesTest, ARowIsWrittenOnceCompleteAndChecked) {
    inNewRecord([&](db::Query& natures) {
        control<QAbstractButton>("SpeedButton17")->click();
        ASSERT_EQ(natures.state(), db::Query::State::Insert) << "the record was saved first";
        EXPECT_EQ(stored("CODIGO_EMPRESA", 4).toDouble(), 4);
        EXPECT_TRUE(control<QLineEdit>("DBEdit1")->isReadOnly()) << "the stored record's company is its key";
        typeInRow(natures, 0, "2");
        EXPECT_EQ(natures.fieldByName("DESCRICAO_CATEGORIA").asString(), "Compra de Gado à Vista");
        typeInRow(natures, 2, "1,101");
        EXPECT_EQ(natures.state(), db::Query::State::Insert) << "waits for its second nature";
        EXPECT_TRUE(user.told.isEmpty());
        typeInRow(natures, 3, "9,999");
        EXPECT_EQ(user.told, QStringList{"CFOP Fora do Estado Não Cadastrada! Por Favor Verifique"});
        typeInRow(natures, 3, "2,101");
        EXPECT_EQ(natures.state(), db::Query::State::Browse);
        EXPECT_EQ(storedNatures(), QStringList{"2|1.101|2.101|0"});
        EXPECT_TRUE(control<QWidget>("SpeedButton19")->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A category already listed, or used by a setting of the record, is refused,
// for a changed row as for a new one.
TEST_P(OperationNaturesTest, ACategoryIsListedOnce) {
    inNewRecord([&](db::Query& natures) {
        control<QAbstractButton>("SpeedButton17")->click();
        fillRow(natures, "2", "1,101", "2,101");
        control<QAbstractButton>("SpeedButton17")->click();
        fillRow(natures, "3", "1,101", "2,101");
        ASSERT_EQ(storedNatures().size(), 2);

        user.told.clear();
        control<QAbstractButton>("SpeedButton17")->click();
        fillRow(natures, "2", "1,101", "2,101");
        EXPECT_EQ(user.told.value(0), "Esta Categoria Entrada ja está parametrizada!");
        typeInRow(natures, 0, "1");
        EXPECT_EQ(user.told.value(user.told.size() - 1),
                  "Categoria já cadastrada Para Faturamento Entrada - A Prazo. \rNa Aba Faturamento -  Natureza da "
                  "Operação / Categoria - Faturamento Entrada - Grupo Categoria - Campo A Prazo. ");
        EXPECT_EQ(natures.state(), db::Query::State::Insert);
        control<QWidget>("cxGrid2")->findChild<QWidget*>()->setFocus();
        key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(natures.state(), db::Query::State::Browse);

        user.told.clear();
        ASSERT_TRUE(natures.locate("SEQUENCIAL_CATEGORIA_ENTRADA", 3));
        typeInRow(natures, 0, "2");
        EXPECT_EQ(user.told, QStringList{"Esta Categoria Entrada ja está parametrizada!"}) << "a changed row too";
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("cxGrid2")->findChild<ui::GridTableView*>())
            << "Enter stays in the grid";
        key(Qt::Key_Escape);
        EXPECT_EQ(natures.state(), db::Query::State::Browse) << "Escape gives the change up";
        EXPECT_EQ(natures.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asInteger(), 3);
        ui::GridTableView* view = control<ui::CxGrid>("cxGrid2")->view();
        EXPECT_EQ(view->model()->index(natures.recNo(), 0).data().toString(), "3") << "the row shows what is stored";

        // A changed row that keeps its category is not refused by its own stored row.
        user.told.clear();
        typeInRow(natures, 0, "3");
        EXPECT_TRUE(user.told.isEmpty()) << user.told.join('\n').toStdString();
        EXPECT_EQ(natures.state(), db::Query::State::Browse);

        // The description is never the current cell: the cursor moves past it either way.
        view->setFocus();
        view->setCurrentIndex(view->model()->index(natures.recNo(), 0));
        key(Qt::Key_Right);
        EXPECT_EQ(view->currentIndex().column(), 2);
        key(Qt::Key_Left);
        EXPECT_EQ(view->currentIndex().column(), 0);
    });
    EXPECT_EQ(storedNatures(), QStringList({"2|1.101|2.101|0", "3|1.101|2.101|0"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The cells' searches write and post; the tick writes 1; remove deletes the stored row without asking.
TEST_P(OperationNaturesTest, SearchesTickAndRemoveWriteAtOnce) {
    inNewRecord([&](db::Query& natures) {
        control<QAbstractButton>("SpeedButton17")->click();
        ui::GridTableView* view = control<QWidget>("cxGrid2")->findChild<ui::GridTableView*>();
        const int row = natures.insertRow();
        const struct {
            int column;
            const char* chosen;
        } searches[] = {{0, "2"}, {2, "1.101"}, {3, "2.101"}};
        for (const auto& search : searches) {
            SCOPED_TRACE(search.column);
            view->setFocus();
            view->setCurrentIndex(
                view->model()->index(natures.state() == db::Query::State::Insert ? row : 0, search.column));
            {
                const auto pending = choosing(QString::fromLatin1(search.chosen));
                key(Qt::Key_F3);
            }
            backToDetail();
        }
        EXPECT_EQ(natures.state(), db::Query::State::Browse);
        EXPECT_EQ(storedNatures(), QStringList{"2|1.101|2.101|0"});
        view->model()->setData(view->model()->index(0, 4), Qt::Checked, Qt::CheckStateRole);
        EXPECT_EQ(storedNatures(), QStringList{"2|1.101|2.101|1"});
        user.told.clear();
        control<QAbstractButton>("SpeedButton19")->click();
        EXPECT_TRUE(user.told.isEmpty());
        EXPECT_TRUE(storedNatures().isEmpty());
        EXPECT_FALSE(control<QWidget>("SpeedButton19")->isEnabled()) << "no row left";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The grid's own Insert adds through the button, so the record is saved before its first row.
TEST_P(OperationNaturesTest, TheGridsInsertSavesTheRecordFirst) {
    inDetail("B_Novo", 0, [&](Detail& detail) {
        showPage("TabSheetOutrasOperacoes");
        EXPECT_TRUE(control<QWidget>("SpeedButton17")->isEnabled());
        EXPECT_FALSE(control<QWidget>("SpeedButton18")->isEnabled()) << "no row to change";
        EXPECT_FALSE(control<QWidget>("SpeedButton19")->isEnabled());
        control<QWidget>("cxGrid2")->findChild<ui::GridTableView*>()->setFocus();
        key(Qt::Key_Insert);
        EXPECT_FALSE(user.told.isEmpty()) << "the record without a company is not saved";
        EXPECT_EQ(detail.natures().Q_Paramentros_Natureza_Operacao().state(), db::Query::State::Browse);
    });
    EXPECT_TRUE(childRows("parametros_natureza_operacao", "sequencial_categoria_entrada", 4).isEmpty());
}

// Saving with an incomplete row tells why it stops; a new row left empty is dropped.
TEST_P(OperationNaturesTest, AnIncompleteRowStopsTheSaveWithItsReason) {
    inNewRecord([&](db::Query& natures) {
        control<QAbstractButton>("SpeedButton17")->click();
        typeInRow(natures, 0, "2");
        user.told.clear();
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_EQ(user.told, QStringList{"Linha incompleta em Outras Operações: informe a Categoria Entrada, o CFOP "
                                         "Dentro Estado e o CFOP Fora Estado."});
        EXPECT_TRUE(control<QWidget>("cxGrid2")->isVisible()) << "the form stays";
        control<QAbstractButton>("SpeedButton19")->click();
        control<QAbstractButton>("SpeedButton17")->click();
        user.told.clear();
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_TRUE(user.told.isEmpty()) << user.told.join('\n').toStdString();
    });
    EXPECT_TRUE(storedNatures().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A category that names no category is told by its column's title; the row
// stays in the grid to be mended and nothing is written.
TEST_P(OperationNaturesTest, AnUnknownCategoryIsToldAndTheRowKept) {
    inNewRecord([&](db::Query& natures) {
        control<QAbstractButton>("SpeedButton17")->click();
        ASSERT_EQ(natures.state(), db::Query::State::Insert);
        user.told.clear();
        typeInRow(natures, 0, "99");
        EXPECT_EQ(user.told, QStringList{"Categoria Entrada não cadastrada!"});
        EXPECT_EQ(natures.state(), db::Query::State::Insert) << "the row stays to be mended";
        EXPECT_EQ(natures.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").asString(), "99");
        typeInRow(natures, 2, "1,101");
        typeInRow(natures, 3, "2,101");
        EXPECT_TRUE(storedNatures().isEmpty()) << "nothing written while the category is unknown";
        user.told.clear();
        typeInRow(natures, 0, "2");
        EXPECT_TRUE(user.told.isEmpty()) << user.told.join('\n').toStdString();
        EXPECT_EQ(natures.state(), db::Query::State::Browse);
    });
    EXPECT_EQ(storedNatures(), QStringList{"2|1.101|2.101|0"});
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Closing with a row being typed and a change to the record asks before
// writing anything: "Não" gives up both, "Sim" writes both.
TEST_P(OperationNaturesTest, ClosingWithARowBeingTypedWritesNothingBeforeTheAnswer) {
    for (const ui::DialogButton answer : {ui::DialogButton::No, ui::DialogButton::Yes}) {
        const bool yes = answer == ui::DialogButton::Yes;
        SCOPED_TRACE(yes ? "Sim" : "Não");
        connection->execute("DELETE FROM zavro_pec.parametros WHERE codigo_empresa = 4");
        list->MainTable.reopen();
        inNewRecord([&](db::Query& natures) {
            control<QAbstractButton>("SpeedButton17")->click();
            ASSERT_EQ(natures.state(), db::Query::State::Insert) << "the record was saved first";
            field("SERIE").setValue("Z9");
            typeInRow(natures, 0, "2");
            typeInRow(natures, 2, "1,101");
            typeInCell("cxGrid2", natures.insertRow(), 3, "2,101");  // not confirmed
            user.told.clear();
            user.answer = answer;
            control<QAbstractButton>("B_Sair")->click();
            EXPECT_EQ(user.told, QStringList{"Dados alterados. Deseja gravar o registro?"});
            EXPECT_FALSE(control<QWidget>("cxGrid2")->isVisible());
        });
        EXPECT_EQ(storedNatures(), yes ? QStringList{"2|1.101|2.101|0"} : QStringList{});
        EXPECT_EQ(stored("SERIE", 4).toString(), yes ? QString("Z9") : QString());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(OperationNaturesTest);

}  // namespace
