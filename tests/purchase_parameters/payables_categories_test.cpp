#include "detail_fixture.h"

#include <QLineEdit>

using namespace zavro;

namespace {

// The payables tab and the entry and return categories and natures.
using PayablesCategoriesTest = test::ParametersDetailTest;

// The return occurrence is usable only while the return is added to the
// settlement; a debit occurrence only, told otherwise with the focus kept.
TEST_P(PayablesCategoriesTest, TheReturnOccurrenceIsADebitOneUsedOnlyWhenAdded) {
    const struct {
        const char* typed;
        const char* told;
        const char* description;
    } cases[] = {
        {"2", nullptr, "Taxa de Fiscalização Sanitária"},
        {"3", "Ocorrência não permitida! Informe apenas ocorrências do tipo Débito", "Taxa de Fiscalização Sanitária"},
        {"99", "Ocorrência não cadastrada!", "Taxa de Fiscalização Sanitária"},
        {"", "Ocorrência Acerto não informada!", "Taxa de Fiscalização Sanitária"},
    };
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheet6");
        EXPECT_FALSE(control<QWidget>("DBEdit37")->isEnabled()) << "a new record does not add returns";
        EXPECT_FALSE(control<QWidget>("SpeedButton21")->isEnabled());
        control<QAbstractButton>("DBCheckBox33")->click();
        EXPECT_TRUE(control<QWidget>("DBEdit37")->isEnabled());
        EXPECT_TRUE(control<QWidget>("DBEdit38")->isEnabled());
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            user.told.clear();
            leaveWith("DBEdit37", QString::fromLatin1(c.typed));
            EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
            EXPECT_EQ(field("CODIGO_OCORRENCIA_DEV_PFISICA").asString(), QString::fromLatin1(c.typed)) << "kept";
            EXPECT_EQ(field("DESCRICAO_OCORRENCIA_ACERTO").asString(), QString::fromUtf8(c.description));
            EXPECT_EQ(QApplication::focusWidget(),
                      c.told ? control<QWidget>("DBEdit37") : control<QWidget>("DBEdit38"));
        }
        leaveWith("DBEdit37", "2");
        control<QAbstractButton>("DBCheckBox33")->click();
        EXPECT_FALSE(control<QWidget>("DBEdit37")->isEnabled());
        EXPECT_EQ(field("CODIGO_OCORRENCIA_DEV_PFISICA").asInteger(), 2) << "locking keeps the value";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The complement category must be an active complement category; emptying it says nothing.
TEST_P(PayablesCategoriesTest, TheComplementCategoryIsAComplementOne) {
    const struct {
        const char* typed;
        const char* told;
        const char* code;
        const char* description;
    } cases[] = {
        {"3", nullptr, "3", "Complemento de Preço"},
        {"1", "Categoria informada não é uma categoria de complemento ou não esta cadastrada ou não está Ativa! ", "",
         ""},
        {"", nullptr, "", ""},
    };
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheetComplemento");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            user.told.clear();
            leaveWith("DBEdit2", QString::fromLatin1(c.typed));
            EXPECT_EQ(user.told, c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
            EXPECT_EQ(field("CATEGORIA_COMPLEMENTO").asString(), QString::fromLatin1(c.code));
            EXPECT_EQ(field("DESCRICAO_CATEGORIA_COMPL").asString(), QString::fromUtf8(c.description));
        }
        showPage("TabSheetDevolucao");
        leaveWith("DBEdit30", "2");
        EXPECT_EQ(field("DESCR_CATEGORIA_DEV_SAIDA").asString(), "Devolução de Compra");
        leaveWith("DBEdit30", "3");
        EXPECT_EQ(field("DESCR_CATEGORIA_DEV_SAIDA").asString(), "") << "an inactive order category";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The standard item of the complement note is typed only while "Nomenclatura
// Padrão" is checked; its description in upper case.
TEST_P(PayablesCategoriesTest, TheStandardItemFollowsItsBox) {
    inDetail("B_Novo", 0, [&](Detail&) {
        showPage("TabSheetComplemento");
        EXPECT_FALSE(control<QWidget>("DBEditCodigoItemNfeComplemento")->isEnabled());
        control<QAbstractButton>("chkNomenclaturaPadrao")->click();
        EXPECT_TRUE(control<QWidget>("DBEditCodigoItemNfeComplemento")->isEnabled());
        leaveWith("DBEditDescricaoItemNfeComplemento", "boi gordo");
        EXPECT_EQ(field("DESCRICAO_ITEM_NFE_COMPLEMENTO").asString(), "BOI GORDO");
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A stored record keeps its payables and categories: locked, the occurrence's button included.
TEST_P(PayablesCategoriesTest, AStoredRecordKeepsItsPayablesAndCategories) {
    connection->execute("UPDATE zavro_pec.parametros SET soma_devolucao_nota_entrada = 1 WHERE codigo_empresa = 1");
    list->MainTable.close();
    list->MainTable.open();
    inDetail("B_Altera", 1, [&](Detail&) {
        EXPECT_FALSE(control<QWidget>("SpeedButton21")->isEnabled());
        EXPECT_TRUE(control<QLineEdit>("DBEdit37")->isReadOnly());
        for (const char* locked : {"SpeedButton17", "SpeedButton18", "SpeedButton19", "cxGrid2", "DBCheckBox33"})
            EXPECT_FALSE(control<QWidget>(locked)->isEnabled()) << locked;
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(PayablesCategoriesTest);

}  // namespace
