#include "detail_fixture.h"

#include <QAction>

#include <purchase_parameters/tfsa_rates.h>
#include <purchase_parameters/tfsa_tab.h>
#include <ui/grid_view.h>

#include <QLineEdit>
#include <QTabWidget>

using namespace zavro;

namespace {

// The TFSA switch, its occurrence, its currency and its rates.
class TfsaTabTest : public test::ParametersDetailTest {
protected:
    // The grid moves from the row being added to another one.
    static void leaveNewRow(const db::Query& rates) {
        ui::GridTableView* view = control<ui::CxGrid>("cxGridTFSA")->view();
        view->setCurrentIndex(view->model()->index(rates.insertRow() == 0 ? 1 : 0, 0));
    }
};

TEST_P(TfsaTabTest, TheGroupFollowsTheSwitch) {
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheet19");
        EXPECT_FALSE(control<QWidget>("GroupBoxTFSA")->isEnabled()) << "off on a new record";
        control<QAbstractButton>("DBCheckBoxUtilizaTFSA")->click();
        EXPECT_TRUE(control<QWidget>("GroupBoxTFSA")->isEnabled());
        control<QAbstractButton>("DBCheckBoxUtilizaTFSA")->click();
        EXPECT_FALSE(control<QWidget>("GroupBoxTFSA")->isEnabled());
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Only an occurrence that deducts from the settlement is taken; another is told and emptied.
TEST_P(TfsaTabTest, TheOccurrenceMustDeductFromTheSettlement) {
    connection->execute("UPDATE zavro_pec.ocorrencia SET deduzir_acerto = 1 WHERE codigo_ocorrencia = 2");
    const struct {
        const char* typed;
        const char* told;
        const char* code;
        const char* description;
    } cases[] = {
        {"2", nullptr, "2", "Taxa de Fiscalização Sanitária"},
        {"1", "Atenção! O tipo de ocorrência informado deve deduzir do acerto. Por favor verifique", "", ""},
        {"", nullptr, "", ""},
    };
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheet19");
        control<QAbstractButton>("DBCheckBoxUtilizaTFSA")->click();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            user.told.clear();
            leaveWith("DBEditOcorrencia", QString::fromLatin1(c.typed));
            EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
            EXPECT_EQ(field("TFSA_CODIGO_OCORRENCIA").asString(), QString::fromLatin1(c.code));
            EXPECT_EQ(field("Descrição Ocorrência").asString(), QString::fromUtf8(c.description));
        }
        leaveWith("DBEditMoeda", "1");
        EXPECT_EQ(field("Descrição Índice").asString(), "UPF-RS");
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Adding a rate saves the record first and gives the row the type "A"; the
// species is chosen in the cell's search and the row written when the grid leaves it.
TEST_P(TfsaTabTest, ARateIsAddedPerSpecies) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("TabSheet19");
        db::Query& rates = detail.tfsa().rates().Q_TFSA();
        control<QAbstractButton>("b_Adiciona")->click();
        ASSERT_EQ(rates.state(), db::Query::State::Insert);
        EXPECT_EQ(rates.fieldByName("TIPO").asString(), "A");
        EXPECT_TRUE(control<QWidget>("b_Exclui")->isEnabled());
        ui::GridTableView* view = control<ui::CxGrid>("cxGridTFSA")->view();
        view->setCurrentIndex(view->model()->index(rates.insertRow(), 0));
        {
            const auto pending = choosing("2");
            key(Qt::Key_F3);
        }
        backToDetail();
        EXPECT_EQ(rates.fieldByName("Descrição Espécie").asString(), "Vaca");
        EXPECT_EQ(view->model()->index(rates.insertRow(), 3).data().toString(), "Por Animal Abatido");
        leaveNewRow(rates);
        EXPECT_EQ(rates.state(), db::Query::State::Browse);
        EXPECT_EQ(childRows("parametros_tfsa", "id_especie_gado, aliquota, tipo", 1), QStringList({"1|2.5|V", "2||A"}));

        // A second rate for a species is refused and stays to be corrected;
        // the grid's menu adds (Insert) and removes (Ctrl+Del) as the buttons do.
        view->setFocus();
        key(Qt::Key_Insert);
        ASSERT_EQ(rates.state(), db::Query::State::Insert);
        rates.fieldByName("ID_ESPECIE_GADO").setValue(1);
        leaveNewRow(rates);
        EXPECT_EQ(user.told.value(user.told.size() - 1), "Somente é permitido um parametro para cada Espécie de Gado!");
        EXPECT_EQ(rates.state(), db::Query::State::Insert);
        view->setFocus();
        key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(rates.state(), db::Query::State::Browse);

        // The type chosen in the drop-down is written at once; the menu's hidden "&Modifica" does nothing.
        QAction* modify = view->findChild<QAction*>("Modifica1");
        ASSERT_NE(modify, nullptr);
        EXPECT_FALSE(modify->isVisible());
        EXPECT_EQ(modify->shortcut(), QKeySequence(Qt::Key_Return));
        ASSERT_TRUE(rates.locate("ID_ESPECIE_GADO", 1));
        view->model()->setData(view->model()->index(rates.recNo(), 3), "A", Qt::EditRole);
        EXPECT_EQ(childRows("parametros_tfsa", "id_especie_gado, tipo", 1), QStringList({"1|A", "2|A"}));

        // The remove button deletes the focused row without asking.
        ASSERT_TRUE(rates.locate("ID_ESPECIE_GADO", 2));
        user.told.clear();
        control<QAbstractButton>("b_Exclui")->click();
        EXPECT_TRUE(user.told.isEmpty());
    });
    EXPECT_EQ(childRows("parametros_tfsa", "id_especie_gado, aliquota, tipo", 1), QStringList({"1|2.5|A"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A row is not written without its species (the list would not show it); a
// new row left untouched is dropped when the record is saved.
TEST_P(TfsaTabTest, ARowNeedsItsSpecies) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("TabSheet19");
        db::Query& rates = detail.tfsa().rates().Q_TFSA();
        control<QAbstractButton>("b_Adiciona")->click();
        ui::GridTableView* view = control<ui::CxGrid>("cxGridTFSA")->view();
        const QModelIndex type = view->model()->index(rates.insertRow(), 3);
        EXPECT_FALSE(view->model()->flags(type) & Qt::ItemIsEditable) << "the type waits for the species";
        EXPECT_FALSE(view->model()->setData(type, "V", Qt::EditRole));
        EXPECT_EQ(rates.state(), db::Query::State::Insert);
        rates.fieldByName("ALIQUOTA").setValue(3);
        leaveNewRow(rates);
        EXPECT_EQ(user.told, QStringList{"Informe a Espécie de Gado!"});
        rates.fieldByName("ID_ESPECIE_GADO").setValue(99);
        leaveNewRow(rates);
        EXPECT_EQ(user.told.value(1), "Espécie de Gado não cadastrada!");
        control<QAbstractButton>("b_Exclui")->click();
        control<QAbstractButton>("b_Adiciona")->click();
        user.told.clear();
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_TRUE(user.told.isEmpty()) << user.told.join('\n').toStdString();
        EXPECT_FALSE(detail.isVisible()) << "saved and closed";
    });
    EXPECT_EQ(childRows("parametros_tfsa", "id_especie_gado, aliquota, tipo", 1), QStringList({"1|2.5|V"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A rate being typed is written before the record's checks: one that fails
// leaves the rate written and the form open.
TEST_P(TfsaTabTest, ARateBeingTypedIsWrittenBeforeTheRecordsChecks) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("TabSheet19");
        leaveWith("DBEditMoeda", "");
        typeInCell("cxGridTFSA", 0, 2, "3");
        user.told.clear();
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_EQ(user.told, QStringList{"Atenção! Informe o Código da Moeda TFSA no Acerto - Aba Faturamento / TFSA"});
        EXPECT_TRUE(detail.isVisible());
    });
    EXPECT_EQ(childRows("parametros_tfsa", "id_especie_gado, aliquota, tipo", 1), QStringList({"1|3|V"}));
    EXPECT_EQ(stored("TFSA_CODIGO_INDICE", 1).toDouble(), 2) << "the record is not saved";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(TfsaTabTest);

}  // namespace
