#include "detail_fixture.h"

#include <purchase_parameters/fundesa_tab.h>
#include <ui/grid_view.h>

#include <QLineEdit>

using namespace zavro;

namespace {

// The Fundesa switch, index and values per species group.
class FundesaTabTest : public test::ParametersDetailTest {
protected:
    static ui::GridTableView* values() { return control<ui::CxGrid>("cxGrid3")->view(); }
    static QString valueTitle() { return values()->model()->headerData(2, Qt::Horizontal).toString(); }
    QStringList storedValues() { return childRows("parametros_fundesa", "id_grupo_especie, valor_indice", 1); }
};

// The index gives its name with today's value and its sign to the value column's title.
TEST_P(FundesaTabTest, TheIndexNamesTheValueColumn) {
    const struct {
        const char* typed;
        const char* description;
        const char* title;
    } cases[] = {
        {"2", "Arroba do Boi - 315,5", "Valor Índice"},
        {"1", "UPF-RS - 26,78", "Valor UPF"},
        {"0", "UPF-RS - 26,78", "Valor UPF"},  // no index: what was shown stays
        {"99", "", "Valor Índice"},
    };
    inDetail("B_Altera", 1, [&](Detail&) {
        showPage("TabSheetFundesa");
        EXPECT_EQ(valueTitle(), "Valor UPF") << "the stored index's sign at the opening";
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            leaveWith("DBEditFundesaIndice", QString::fromLatin1(c.typed));
            EXPECT_EQ(field("FUNDESA_DESCRICAO_INDICE").asString(), QString::fromUtf8(c.description));
            EXPECT_EQ(valueTitle(), QString::fromUtf8(c.title));
        }
        EXPECT_EQ(field("FUNDESA_COTACAO_INDICE").asFloat(), 26.78) << "kept when the index is not found";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The value per head is the value in index units at today's index value, to
// 4 places with halves away from zero.
TEST_P(FundesaTabTest, TheValuePerHeadFollowsTheTypedValue) {
    connection->execute(
        "INSERT INTO zavro_fin.indice_valor (codigo_indice, data, valor) VALUES (1, TRUNC(SYSDATE), "
        "123.456789)");
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("TabSheetFundesa");
        leaveWith("DBEditFundesaIndice", "1");
        typeInCell("cxGrid3", 0, 2, "2,5");
        key(Qt::Key_Return);
        detail.fundesa().Q_Fundesa().post();
        EXPECT_EQ(detail.fundesa().Q_Fundesa().fieldByName("VALOR_CABECA").asFloat(), 308.642);
        EXPECT_EQ(values()->model()->index(0, 3).data().toString(), "308,642");
    });
    EXPECT_EQ(storedValues(), QStringList({"1|2.5"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Only the groups without a value are offered; the added row is written with
// the record when the value was typed but not yet posted.
TEST_P(FundesaTabTest, AGroupAddedAndTypedIsWrittenWithTheRecord) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("TabSheetFundesa");
        QStringList offered;
        {
            const auto pending = choosing("2", &offered);
            control<QAbstractButton>("bfundesaGrupoEspecie")->click();
        }
        backToDetail();
        EXPECT_EQ(offered, QStringList({"2"}));
        db::Query& rows = detail.fundesa().Q_Fundesa();
        ASSERT_EQ(rows.state(), db::Query::State::Insert);
        EXPECT_EQ(rows.fieldByName("DESCRICAO_GRUPO_ESPECIE").asString(), "Fêmeas");
        EXPECT_EQ(QApplication::focusWidget(), values());
        key(Qt::Key_F2);
        type("1,5");
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_FALSE(detail.isVisible()) << "saved and closed";
    });
    EXPECT_EQ(storedValues(), QStringList({"1|0.5", "2|1.5"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Closing with a value still being typed asks first; the answer is obeyed:
// "Sim" writes the row, "Não" gives it up, "Cancelar" keeps it on screen.
TEST_P(FundesaTabTest, ClosingWithAValueBeingTypedAsksFirst) {
    const struct {
        ui::DialogButton answer;
        bool closed;
        QStringList stored;
    } cases[] = {
        {ui::DialogButton::Cancel, false, {"1|0.5"}},
        {ui::DialogButton::No, true, {"1|0.5"}},
        {ui::DialogButton::Yes, true, {"1|0.75"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        inDetail("B_Altera", 1, [&](Detail& detail) {
            showPage("TabSheetFundesa");
            typeInCell("cxGrid3", 0, 2, "0,75");
            key(Qt::Key_Return);
            user.told.clear();
            user.answer = c.answer;
            control<QAbstractButton>("B_Sair")->click();
            EXPECT_EQ(user.told, QStringList{"Dados alterados. Deseja gravar o registro?"});
            EXPECT_EQ(storedValues(), c.stored) << "nothing is written before the answer, nor after No";
            EXPECT_EQ(detail.isVisible(), !c.closed);
            if (!c.closed) {
                EXPECT_EQ(values()->model()->index(0, 2).data().toString(), "0,7500") << "the typed value stays";
            }
            user.answer = ui::DialogButton::No;
        });
        EXPECT_EQ(storedValues(), c.stored);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A row the database refuses is told, and the list shows again what the database holds.
TEST_P(FundesaTabTest, ARowTheDatabaseRefusesLeavesTheListAsStored) {
    connection->execute("INSERT INTO zavro_pec.grupo_especie (id_grupo_especie, descricao) VALUES (3, 'Bezerros')");
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("TabSheetFundesa");
        {
            // The group goes away while the user chooses it.
            const auto pending = inSearch([&](QWidget* shown) {
                connection->execute("DELETE FROM zavro_pec.grupo_especie WHERE id_grupo_especie = 3");
                ASSERT_TRUE(search->query().locate("Código", 3));
                shown->findChild<QAbstractButton*>("B_OK")->click();
            });
            control<QAbstractButton>("bfundesaGrupoEspecie")->click();
        }
        backToDetail();
        key(Qt::Key_F2);
        type("1,5");
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_EQ(errors.size(), 1) << "the database's refusal is told";
        EXPECT_TRUE(detail.isVisible()) << "the save stopped";
        EXPECT_EQ(detail.fundesa().Q_Fundesa().state(), db::Query::State::Browse);
        EXPECT_EQ(values()->model()->rowCount(), 1);
    });
    EXPECT_EQ(storedValues(), QStringList({"1|0.5"}));
}

// With the switch off the group is locked, but F3 in the index still searches and writes.
// The switch locks the group, the values and the index: F3 in the locked index changes nothing.
TEST_P(FundesaTabTest, TheSwitchLocksTheGroupAndTheIndex) {
    inDetail("B_Altera", 1, [&](Detail&) {
        showPage("TabSheetFundesa");
        const double index = field("FUNDESA_CODIGO_INDICE").asFloat();
        control<QAbstractButton>("DBCheckBoxFundesaCalcular")->click();
        EXPECT_TRUE(control<QLineEdit>("DBEditFundesaIndice")->isReadOnly());
        EXPECT_FALSE(control<QWidget>("bfundesaGrupoEspecie")->isEnabled());
        EXPECT_FALSE(control<QWidget>("cxGrid3")->isEnabled());
        control<QWidget>("DBEditFundesaIndice")->setFocus();
        bool searched = false;
        {
            const auto pending = inSearch([&](QWidget*) {
                searched = true;
                key(Qt::Key_Escape);
            });
            key(Qt::Key_F3);
        }
        backToDetail();
        EXPECT_FALSE(searched);
        EXPECT_EQ(field("FUNDESA_CODIGO_INDICE").asFloat(), index);
        control<QAbstractButton>("DBCheckBoxFundesaCalcular")->click();
        EXPECT_FALSE(control<QLineEdit>("DBEditFundesaIndice")->isReadOnly());
        EXPECT_TRUE(control<QWidget>("SpeedButton24")->isEnabled()) << "the change button with the others";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(FundesaTabTest);

}  // namespace
