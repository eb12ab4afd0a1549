#include "detail_fixture.h"

#include <ui/grid_view.h>

#include <QLineEdit>
#include <QTabWidget>

using namespace zavro;

namespace {

// The Fundepec and Fundeinfra settings of the invoicing tab.
using LevyTabsTest = test::ParametersDetailTest;

// Turning a levy on fills its empty name (and Fundepec's empty rate); what was
// typed stays. Fundeinfra is refused while Fundepec is on.
TEST_P(LevyTabsTest, TurningALevyOnFillsWhatIsEmptyAndFundeinfraWaitsForFundepec) {
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("tsFundepec");
        control<QAbstractButton>("chkDescontarFundepec")->click();
        EXPECT_EQ(field("DESCRICAO_CAMPO_FUNDEPEC").asString(), "Desc. Fundepec");
        EXPECT_EQ(field("ALIQUOTA_FUNDEPEC").asFloat(), 0.25);
        EXPECT_EQ(control<QLineEdit>("edtAliquotaFundepec")->text(), "0,25");
        control<QAbstractButton>("chkDescontarFundepec")->click();
        leaveWith("edtAliquotaFundepec", "0,5");
        control<QAbstractButton>("chkDescontarFundepec")->click();
        EXPECT_EQ(field("ALIQUOTA_FUNDEPEC").asFloat(), 0.5) << "a typed rate stays";

        showPage("TabSheetFundeinfra");
        user.told.clear();
        control<QAbstractButton>("ckbDescontarFundeinfra")->click();
        EXPECT_EQ(user.told, QStringList{"Atenção! Desative a geração do Fundepec para ativar o Fundeinfra."});
        EXPECT_FALSE(control<QAbstractButton>("ckbDescontarFundeinfra")->isChecked());
        EXPECT_TRUE(field("DESCRICAO_CAMPO_FUNDEINFRA").isNull());

        showPage("tsFundepec");
        control<QAbstractButton>("chkDescontarFundepec")->click();
        showPage("TabSheetFundeinfra");
        control<QAbstractButton>("ckbDescontarFundeinfra")->click();
        EXPECT_TRUE(control<QAbstractButton>("ckbDescontarFundeinfra")->isChecked());
        EXPECT_EQ(field("DESCRICAO_CAMPO_FUNDEINFRA").asString(), "Desc. Fundeinfra");
        EXPECT_TRUE(field("ALIQUOTA_FUNDEINFRA").isNull()) << "no rate is proposed";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Their tax types are checked with their own words.
TEST_P(LevyTabsTest, TheLeviesTaxTypesAreCheckedWithTheirOwnWords) {
    const struct {
        const char* page;
        const char* edit;
        const char* typed;
        const char* told;
        const char* description;  // the description column and what it shows
        const char* shown;
        const char* code;  // the code column and what it keeps
        const char* kept;
    } cases[] = {
        {"tsFundepec", "edtTipoImpostoFundepec", "20", nullptr, "DESCRICAO_IMPOSTO_FUNDEPEC", "Fundepec",
         "TIPO_IMPOSTO_FUNDEPEC", "20"},
        {"tsFundepec", "edtTipoImpostoFundepec", "99", "Tipo Imposto Fundepec não cadastrado!",
         "DESCRICAO_IMPOSTO_FUNDEPEC", "", "TIPO_IMPOSTO_FUNDEPEC", "99"},
        {"tsFundepec", "edtTipoImpostoFundepec", "1", "Tipo Imposto inválido!", "DESCRICAO_IMPOSTO_FUNDEPEC", "",
         "TIPO_IMPOSTO_FUNDEPEC", ""},
        {"TabSheetFundeinfra", "edtTipoImpostoFundeinfra", "31", "Tipo Imposto Fundeinfra não é do tipo entrada!",
         "DESCRICAO_IMPOSTO_FUNDEINFRA", "", "TIPO_IMPOSTO_FUNDEINFRA", "31"},
        {"TabSheetFundesa", "DBEditFundesaTipoImposto", "22", nullptr, "FUNDESA_DESCRICAO_TP_IMPOSTO", "Fundesa",
         "FUNDESA_CODIGO_TIPO_IMPOSTO", "22"},
        {"TabSheetFundesa", "DBEditFundesaTipoImposto", "99", "Tipo Imposto informado não cadastrado!",
         "FUNDESA_DESCRICAO_TP_IMPOSTO", "", "FUNDESA_CODIGO_TIPO_IMPOSTO", "99"},
        {"TabSheetFundesa", "DBEditFundesaTipoImposto", "30", "Tipo Imposto informado não é do tipo entrada!",
         "FUNDESA_DESCRICAO_TP_IMPOSTO", "", "FUNDESA_CODIGO_TIPO_IMPOSTO", "30"},
        // Fundesa keeps a code of the types 1 to 4.
        {"TabSheetFundesa", "DBEditFundesaTipoImposto", "1", "Tipo Imposto inválido!", "FUNDESA_DESCRICAO_TP_IMPOSTO",
         "", "FUNDESA_CODIGO_TIPO_IMPOSTO", "1"},
    };
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheetFundesa");
        control<QAbstractButton>("DBCheckBoxFundesaCalcular")->click();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
            showPage(c.page);
            user.told.clear();
            leaveWith(c.edit, QString::fromLatin1(c.typed));
            EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
            EXPECT_EQ(field(c.description).asString(), QString::fromUtf8(c.shown));
            EXPECT_EQ(field(c.code).asString(), QString::fromUtf8(c.kept));
            if (c.told) {
                control<QLineEdit>(c.edit)->selectAll();
                key(Qt::Key_Delete);
            }
        }
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A user who may not change records writes nothing on these tabs: their
// buttons stay off and their grids locked, whatever the switches say.
TEST_P(LevyTabsTest, NothingIsWrittenWithoutTheRightToChange) {
    forbid(0, 1, 0);
    const auto childRowsNow = [&] {
        return childRows("parametros_tfsa", "id_especie_gado, aliquota, tipo", 1) +
               childRows("parametros_fundesa", "id_grupo_especie, valor_indice", 1) +
               childRows("parametros_fundeinfra", "categoria_entrada_isenta, codigo_fornecedor_isento", 1);
    };
    const QStringList before = childRowsNow();
    const char* const buttons[] = {"b_Adiciona",
                                   "b_Exclui",
                                   "bfundesaGrupoEspecie",
                                   "SpeedButton24",
                                   "SpeedButton25",
                                   "btnInsertCategoriaEntrada",
                                   "btnDeleteCategoriaEntrada",
                                   "btnInsertFornecedor",
                                   "btnDeleteFornecedor"};
    inDetail("B_Altera", 1, [&](Detail&) {
        for (const char* box : {"DBCheckBoxUtilizaTFSA", "DBCheckBoxFundesaCalcular"}) {
            showPage(box);
            control<QAbstractButton>(box)->click();
            control<QAbstractButton>(box)->click();
        }
        for (const char* button : buttons) {
            SCOPED_TRACE(button);
            showPage(button);
            EXPECT_FALSE(control<QWidget>(button)->isEnabled());
            control<QAbstractButton>(button)->click();
        }
        for (const char* grid : {"cxGridTFSA", "cxGrid3"})
            EXPECT_TRUE(control<ui::CxGrid>(grid)->view()->isReadOnly()) << grid;
    });
    EXPECT_EQ(childRowsNow(), before);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(LevyTabsTest);

}  // namespace
