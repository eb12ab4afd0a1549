#include "detail_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace zavro;

namespace {

// The "Funrural" invoicing sub-tab: its tax types, the composition of the
// rate and the substitution fields of the DANFE texts.
using FunruralTabTest = test::ParametersDetailTest;

// Every tax-type edit refuses a type that is missing, not an entry type, or
// one of the types 1 to 4, each with its own words; an empty one is quiet.
TEST_P(FunruralTabTest, ATaxTypeMustBeAnEntryTypeOtherThanTheFirstFour) {
    const struct {
        const char* page;
        const char* edit;
        const char* typed;
        const char* told;
        const char* code;  // the code column and what it keeps
        const char* kept;
        const char* description;  // the description column and what it shows
        const char* shown;
    } cases[] = {
        {"tbsComposicaoAliquota", "edtTipoImpostoGilrat", "12", nullptr, "TIPO_IMPOSTO_GILRAT", "12",
         "DESC_TIPO_IMPOSTO_GILRAT", "GILRAT"},
        {"tbsComposicaoAliquota", "edtTipoImpostoGilrat", "1", "Tipo Imposto inválido !", "TIPO_IMPOSTO_GILRAT", "",
         "DESC_TIPO_IMPOSTO_GILRAT", "GILRAT"},
        {"tbsComposicaoAliquota", "edtTipoImpostoGilrat", "30", "Tipo Imposto Gilrat não é do tipo entrada !",
         "TIPO_IMPOSTO_GILRAT", "30", "DESC_TIPO_IMPOSTO_GILRAT", ""},
        {"tbsComposicaoAliquota", "edtTipoImpostoSENAR", "99", "Tipo Imposto SENAR não cadastrado !",
         "TIPO_IMPOSTO_SENAR", "99", "DESC_TIPO_IMPOSTO_SENAR", ""},
        {"tbsComposicaoAliquota", "edtTipoImpostoPrevidencia", "30",
         "Tipo Imposto Contribuição Previdenciária não é do tipo entrada !", "TIPO_IMPOSTO_CONTRIBUICAO_PREV", "30",
         "DESC_IMPOSTO_CONTRIBUICAO_PREV", ""},
        {"TabSFunruralGeral", "dbtTipoImpostoFunrural", "99", "Tipo Imposto Funrural/Descontos não cadastrado !",
         "TIPO_IMPOSTO_FUNRURAL", "99", "DESCRICAO_IMPOSTO_FUNRURAL", ""},
        {"TabSFunruralGeral", "dbtTipoImpostoFunrural", "", nullptr, "TIPO_IMPOSTO_FUNRURAL", "",
         "DESCRICAO_IMPOSTO_FUNRURAL", ""},
    };
    inDetail("B_Novo", 0, [&](Detail&) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
            showPage(c.page);
            user.told.clear();
            leaveWith(c.edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
            EXPECT_EQ(field(c.code).asString(), QString::fromLatin1(c.kept));
            EXPECT_EQ(field(c.description).asString(), QString::fromUtf8(c.shown));
            if (c.told) {
                EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(c.edit));
                // Emptied, the edit is left without another word.
                key(Qt::Key_End);
                control<QLineEdit>(c.edit)->selectAll();
                key(Qt::Key_Delete);
            }
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The totals follow the parts as the user types them, and a save with a part
// still focused compares the percentage with the updated total.
TEST_P(FunruralTabTest, TheCompositionTotalsFollowTheParts) {
    inDetail("B_Altera", 1, [&](Detail& detail) {
        showPage("tbsComposicaoAliquota");
        EXPECT_NEAR(field("FUNRURAL_PF_TOTAL").asFloat(), 1.5, 1e-9);
        leaveWith("edtFUNRURAL_PF_CONTRIBUICAO", "2,5");
        EXPECT_NEAR(field("FUNRURAL_PF_TOTAL").asFloat(), 2.8, 1e-9);
        leaveWith("edtFUNRURAL_PF_SENAR", "");
        EXPECT_EQ(field("FUNRURAL_PF_TOTAL").asFloat(), 2.6);
        const double companies = field("FUNRURAL_PJ_TOTAL").asFloat() - field("FUNRURAL_PJ_SENAR").asFloat();
        leaveWith("edtFUNRURAL_PJ_SENAR", "1");
        EXPECT_NEAR(field("FUNRURAL_PJ_TOTAL").asFloat(), companies + 1, 1e-9);
        EXPECT_EQ(field("FUNRURAL_PF_TOTAL").asFloat(), 2.6) << "a company part leaves the individuals' total";
        // The rates of "Geral" match the totals once the last part, typed in its cell, is taken.
        field("FUNRURAL_PESSOA_FISICA").setValue(2.7);
        field("FUNRURAL_PESSOA_JURIDICA").setValue(field("FUNRURAL_PJ_TOTAL").value());
        control<QLineEdit>("edtFUNRURAL_PF_SENAR")->setFocus();
        type("0,1");
        EXPECT_NEAR(field("FUNRURAL_PF_TOTAL").asFloat(), 2.7, 1e-9) << "the total follows the part being typed";
        EXPECT_EQ(control<QLineEdit>("edtFUNRURAL_PF_TOTAL")->text(), "2,70") << "on the screen too";
        key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(detail.isVisible()) << user.told.join('\n').toStdString();
    });
    EXPECT_NEAR(stored("FUNRURAL_PF_SENAR", 1).toDouble(), 0.1, 1e-9);
    EXPECT_NEAR(stored("FUNRURAL_PESSOA_FISICA", 1).toDouble(), 2.7, 1e-9);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Names and totals are the form's to fill, in either mode.
TEST_P(FunruralTabTest, TheCompositionsNamesAndTotalsAreReadOnly) {
    for (const char* button : {"B_Novo", "B_Altera"}) {
        inDetail(button, 1, [&](Detail&) {
            for (const char* cell : {"edtDescImpostoGilrat", "edtTipoImpostoFunrural", "edtDescImpostoFunrural",
                                     "edtFUNRURAL_PF_TOTAL", "edtFUNRURAL_PJ_TOTAL"})
                EXPECT_TRUE(control<QLineEdit>(cell)->isReadOnly()) << button << " " << cell;
            EXPECT_FALSE(control<QLineEdit>("edtFUNRURAL_PF_GILRAL")->isReadOnly()) << button;
        });
    }
}

// On a stored record the Funrural tax type is chosen once; an empty one, or one
// that has since stopped being an entry type, can be chosen again.
TEST_P(FunruralTabTest, AStoredTaxTypeIsLockedAndAnEmptyOrRefusedOneCanBeChosen) {
    const double type = stored("TIPO_IMPOSTO_FUNRURAL", 1).toDouble();
    ASSERT_GT(type, 4);
    const struct {
        const char* setUp;
        bool locked;
    } cases[] = {
        {nullptr, true},
        {"UPDATE zavro_fis.tipo_imposto SET entrada = 0 WHERE codigo_tipo_imposto = :t", false},
        {"UPDATE zavro_pec.parametros SET tipo_imposto_funrural = NULL WHERE codigo_empresa = 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setUp ? c.setUp : "stored");
        if (c.setUp) {
            connection->execute(c.setUp, {{"t", type}});
            list->MainTable.close();
            list->MainTable.open();
        }
        inDetail("B_Altera", 1, [&](Detail&) {
            EXPECT_EQ(control<QLineEdit>("dbtTipoImpostoFunrural")->isReadOnly(), c.locked);
            EXPECT_EQ(control<QWidget>("b_TipoFunrural")->isEnabled(), !c.locked);
            EXPECT_FALSE(control<QLineEdit>("DBEdit19")->isReadOnly()) << "the rest of the tab stays editable";
        });
    }
}

// A save whose rule empties a refused tax type leaves its edit and button usable, so a replacement can be chosen.
TEST_P(FunruralTabTest, ATaxTypeTheSaveEmptiesCanBeChosenAgain) {
    const double type = stored("TIPO_IMPOSTO_FUNRURAL", 1).toDouble();
    inDetail("B_Altera", 1, [&](Detail& detail) {
        ASSERT_TRUE(control<QLineEdit>("dbtTipoImpostoFunrural")->isReadOnly());
        // Meanwhile the type stops being an entry type.
        connection->execute("UPDATE zavro_fis.tipo_imposto SET entrada = 0 WHERE codigo_tipo_imposto = :t",
                            {{"t", type}});
        user.told.clear();
        control<QAbstractButton>("B_Grava")->click();
        EXPECT_TRUE(detail.isVisible()) << user.told.join('\n').toStdString();
        EXPECT_TRUE(user.told.contains("Tipo Imposto Funrural/Descontos não é do tipo entrada !"))
            << user.told.join('\n').toStdString();
        EXPECT_TRUE(field("TIPO_IMPOSTO_FUNRURAL").isNull());
        EXPECT_FALSE(control<QLineEdit>("dbtTipoImpostoFunrural")->isReadOnly());
        EXPECT_TRUE(control<QWidget>("b_TipoFunrural")->isEnabled());
    });
}

// A substitution field replaces the selected text of a DANFE text.
TEST_P(FunruralTabTest, ASubstitutionFieldReplacesTheSelection) {
    inDetail("B_Altera", 1, [&](Detail&) {
        showPage("TabSFunruralObs");
        auto* memo = control<QPlainTextEdit>("mmDadosFolha");
        memo->setFocus();
        type("Funrural de VALOR retido");
        QTextCursor selection = memo->textCursor();
        selection.setPosition(12);
        selection.setPosition(17, QTextCursor::KeepAnchor);
        memo->setTextCursor(selection);
        {
            const auto pending = inSearch([](QWidget*) {
                type("Valor");
                key(Qt::Key_Return);
            });
            control<QAbstractButton>("bAdicionaVariavelFolha")->click();
        }
        backToDetail();
        EXPECT_EQ(memo->toPlainText(), "Funrural de <valor_funrural> retido");
        // A cancelled search puts nothing in.
        {
            const auto pending = inSearch([](QWidget*) { key(Qt::Key_Escape); });
            control<QAbstractButton>("bAdicionaVariavelReceita")->click();
        }
        backToDetail();
        EXPECT_EQ(control<QPlainTextEdit>("mmDadosReceita")->toPlainText(), "");
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(FunruralTabTest);

}  // namespace
