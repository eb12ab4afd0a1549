#include "detail_fixture.h"

#include <purchase_parameters/invoicing_panel.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

using namespace zavro;

namespace {

// The invoicing settings above the invoicing sub-tabs.
// The panel is on "Faturamento" (TabSheet1).
using InvoicingPanelTest = test::ParametersDetailTest;

// Grouping by unit value is for notes in kilograms only; the rule runs on
// leaving the unit, also on a stored record whose panel is locked.
TEST_P(InvoicingPanelTest, OnlyTheKilogramLetsItemsBeGroupedByUnitValue) {
    const struct {
        const char* unit;
        const char* description;
        bool groupable;
    } cases[] = {{"KG", "Quilograma", true},
                 {"kg", "", true},  // the code is stored as typed, so it names no unit; the rule reads any case
                 {"CB", "Cabeça", false},
                 {"CX", "", false},  // not for entry invoices
                 {"", "", false}};
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheet1");
        // The unit's search button chooses a unit without taking the focus into the edit.
        field("UNIDADE_MEDIDA_NOTA_ENTRADA").setValue("KG");
        control<QLineEdit>("DBEdit11")->setFocus();
        {
            // The list's first unit.
            const auto pending = inSearch([](QWidget*) { key(Qt::Key_Return); });
            control<QAbstractButton>("b_unidadeMedida")->click();
        }
        backToDetail();
        EXPECT_EQ(field("UNIDADE_MEDIDA_NOTA_ENTRADA").asString(), "CB");
        EXPECT_EQ(field("DESCRICAO_UNIDADE_MEDIDA").asString(), "Cabeça");
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("DBEdit11"));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.unit);
            field("AGRUPAR_ITENS_VALOR_UNITARIO").setValue(1);
            leaveWith("DBEditUnidadeMedidaNotaEntrada", QString::fromLatin1(c.unit));
            EXPECT_EQ(field("DESCRICAO_UNIDADE_MEDIDA").asString(), QString::fromUtf8(c.description));
            EXPECT_EQ(control<QWidget>("DBCheckBoxAgruparItens")->isEnabled(), c.groupable);
            EXPECT_EQ(field("AGRUPAR_ITENS_VALOR_UNITARIO").asFloat(), c.groupable ? 1 : 0);
        }
    });
    // An empty flag shows unchecked already: tabbing through a stored record's other unit changes nothing.
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("TabSheet1");
        control<QLineEdit>("DBEditUnidadeMedidaNotaEntrada")->setFocus();
        key(Qt::Key_Tab);
        EXPECT_FALSE(control<QWidget>("DBCheckBoxAgruparItens")->isEnabled());
        EXPECT_TRUE(field("AGRUPAR_ITENS_VALOR_UNITARIO").isNull());
        user.told.clear();
        key(Qt::Key_Escape);
        EXPECT_FALSE(detail.isVisible());
        EXPECT_TRUE(user.told.isEmpty()) << user.told.join('\n').toStdString();
    });
    inDetail("B_Altera", 2, [&](Detail&) {
        field("AGRUPAR_ITENS_VALOR_UNITARIO").setValue(1);
        field("UNIDADE_MEDIDA_NOTA_ENTRADA").setValue("CB");
        showPage("TabSheet1");
        control<QLineEdit>("DBEditUnidadeMedidaNotaEntrada")->setFocus();
        key(Qt::Key_Tab);
        EXPECT_TRUE(control<QLineEdit>("DBEditUnidadeMedidaNotaEntrada")->isReadOnly());
        EXPECT_EQ(field("AGRUPAR_ITENS_VALOR_UNITARIO").asFloat(), 1) << "leaving the locked unit changes nothing";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The percentage and the days follow their boxes: unticked, each is 0, also
// over an empty value; the opening setting it so is no change closing asks about.
TEST_P(InvoicingPanelTest, ThePercentageAndTheDaysFollowTheirBoxes) {
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheet1");
        const struct {
            const char* box;
            const char* edit;
            const char* column;
        } pairs[] = {{"chkUtilizaDescontoLoteAbate", "edtPercentualDescontoAbate", "PERC_DESCONTO_ACERTO_PRECO"},
                     {"chkUtilizaValidadeOC", "edtDiasValidadeOC", "DIAS_VALIDADE_OC"}};
        for (const auto& p : pairs) {
            SCOPED_TRACE(p.box);
            EXPECT_FALSE(control<QWidget>(p.edit)->isEnabled());
            control<QAbstractButton>(p.box)->click();
            EXPECT_TRUE(control<QWidget>(p.edit)->isEnabled());
            leaveWith(p.edit, "5");
            EXPECT_EQ(field(p.column).asFloat(), 5);
            control<QAbstractButton>(p.box)->click();
            EXPECT_FALSE(control<QWidget>(p.edit)->isEnabled());
            EXPECT_EQ(field(p.column).asFloat(), 0);
            control<QAbstractButton>(p.box)->click();
            EXPECT_EQ(field(p.column).asFloat(), 0) << "ticked again, until a number is typed";
        }
        // The block of approved orders applies the validity rule again.
        control<QAbstractButton>("chkUtilizaValidadeOC")->click();
        field("DIAS_VALIDADE_OC").setValue(7);
        control<QAbstractButton>("ckbBloqueiaNegociacaoOCAprovada")->click();
        EXPECT_EQ(field("DIAS_VALIDADE_OC").asFloat(), 0);
    });
    user.told.clear();
    ASSERT_TRUE(stored("PERC_DESCONTO_ACERTO_PRECO", 1).isNull());
    inDetail("B_Altera", 1, [&](Detail& detail) {
        for (const char* column : {"PERC_DESCONTO_ACERTO_PRECO", "DIAS_VALIDADE_OC"}) {
            EXPECT_FALSE(field(column).isNull()) << column;
            EXPECT_EQ(field(column).asFloat(), 0) << column;
        }
        user.answer = ui::DialogButton::Cancel;
        key(Qt::Key_Escape);
        EXPECT_FALSE(detail.isVisible());
    });
    EXPECT_FALSE(user.told.contains("Dados alterados. Deseja gravar o registro?"))
        << user.told.join('\n').toStdString();
}

// The group code shows its description; the button beside the search opens the ICMS groups.
TEST_P(InvoicingPanelTest, TheIcmsGroupIsDescribedAndItsListOpensFromThePanel) {
    QWidget* openedOver = nullptr;
    list->openIcmsGroups = [&](QWidget* owner) { openedOver = owner; };
    inDetail("B_Novo", 0, [&](Detail& detail) {
        showPage("TabSheet1");
        leaveWith("DBEdit28", "20");
        EXPECT_EQ(field("DESCRICAO_GRUPO_ICMS").asString(), "Compra de Gado Interestadual");
        leaveWith("DBEdit28", "99");
        EXPECT_EQ(field("DESCRICAO_GRUPO_ICMS").asString(), "");
        control<QAbstractButton>("b_cad_icms")->click();
        EXPECT_EQ(openedOver, &detail);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>("DBEdit28"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Notes whether a dialog shows, and sends it away at once.
class ShowWatch : public QObject {
public:
    bool shown = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            shown = true;
            QTimer::singleShot(0, static_cast<QDialog*>(watched), &QDialog::reject);
        }
        return false;
    }
};

// On a stored record the panel is locked: F3 in its lookups searches nothing.
TEST_P(InvoicingPanelTest, F3SearchesNothingWhileThePanelIsLocked) {
    ShowWatch searches;
    search->installEventFilter(&searches);
    inDetail("B_Altera", 1, [&](Detail&) {
        showPage("TabSheet1");
        for (const char* edit : {"DBEdit3", "DBEdit28", "DBEditUnidadeMedidaNotaEntrada"}) {
            control<QLineEdit>(edit)->setFocus();
            key(Qt::Key_F3);
            EXPECT_FALSE(searches.shown) << edit;
        }
    });
    search->removeEventFilter(&searches);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(InvoicingPanelTest);

}  // namespace
