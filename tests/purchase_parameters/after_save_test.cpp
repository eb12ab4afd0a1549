/*
 * Exercises what goes with saving a purchase parameters record: the Funrural texts taken from the
 * detail form, the employees' freight right with its history, and a check box that depends on the
 * record and the configuration. The fixture opens the list on the suite's connection, and a stub
 * detail form supplies fixed texts. Saving goes through a helper that posts, applies and writes
 * the texts in one transaction, so a refusal undoes all of it. Stored results are read back with
 * separate SELECT statements, not from the list's own fields.
 */
#include "../framework/stored_history.h"
#include "../framework/suite_fixture.h"

#include <db/database_error.h>
#include <purchase_parameters/parameters_list.h>

#include <QCheckBox>

using namespace zavro;
using namespace zavro::purchase_parameters;

namespace {

// The two Funrural memos of a detail form, as the list reads them.
class FunruralMemos : public OpenDetailForm {
public:
    int planoContasUnificado() const override { return 0; }
    bool ValidarOcorrenciaAcerto(const QString&) override { return true; }
    void postTfsa() override {}
    void focusEdit(const QString&) override {}
    // The line break at the end is part of the text; the tests expect it back from the table
    // unchanged.
    QString funruralPayrollText() const override { return "Folha: 1,5%\n"; }
    QString funruralRevenueText() const override { return "Receita: 2,3%\n"; }
};

class AfterSaveTest : public test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        list = std::make_unique<TF_ParametrosCompraGado>(connection.get(), framework::SearchDialogs{});
        list->show();
    }
    // Keyed by the employee's name and not by the user name, so that rows without a user name can
    // be checked too.
    QMap<QString, db::Value> freightRights() {
        QMap<QString, db::Value> rights;
        for (const db::Row& row : test::allRows(*connection, "SELECT nome, permite_valor_adicional_frete FROM "
                                                             "zavro_rh.funcionario"))
            rights[row[0].toString()] = row[1];
        return rights;
    }
    // The detail form's save: post, the record's statement, the texts, one commit.
    void saveAsTheDetailFormDoes() {
        db::Query& record = list->MainTable;
        connection->startTransaction();
        try {
            record.post();
            // The record's statement goes before the texts, so that a new record already has its
            // row when they are written.
            record.applyUpdates();
            list->writeFunruralTexts();
            connection->commit();
        } catch (...) {
            connection->rollback();
            throw;
        }
        // Reached only after a successful commit, because the handler above rethrows; a failed
        // save never gets to this confirmation.
        record.commitUpdates();
    }
    std::unique_ptr<TF_ParametrosCompraGado> list;
    FunruralMemos memos;
};

TEST_P(AfterSaveTest, TheFreightRightForOneUserAndForAll) {
    list->AtualizaPermissaoUsuarioValorAdicionalFrete("CHPRADO", puIncluir);
    EXPECT_EQ(freightRights()["Carlos Henrique Prado"].toDouble(), 1);
    EXPECT_EQ(freightRights()["João Batista de Souza"].toDouble(), 1) << "untouched";
    list->AtualizaPermissaoUsuarioValorAdicionalFrete("CHPRADO", puExcluir);
    EXPECT_EQ(freightRights()["Carlos Henrique Prado"].toDouble(), 0);
    // Sets every row to 1 without going through the list, so the withdrawal below has something to
    // change in each of them, and the row without a user name would show a wrong 0.
    connection->execute("UPDATE zavro_rh.funcionario SET permite_valor_adicional_frete = 1");
    list->AtualizaPermissaoUsuarioValorAdicionalFrete("", puExcluir);
    const auto rights = freightRights();
    EXPECT_EQ(rights["João Batista de Souza"].toDouble(), 0);
    EXPECT_EQ(rights["Carlos Henrique Prado"].toDouble(), 0);
    EXPECT_EQ(rights["Maria Aparecida Lima"].toDouble(), 1) << "a row without a user name is left alone";
    list->AtualizaPermissaoUsuarioValorAdicionalFrete("TODOS", puIncluir);
    EXPECT_EQ(freightRights()["João Batista de Souza"].toDouble(), 1);
    // Each user's right that changed, under the company the list shows; the update made outside is none of them.
    const QString on = QStringLiteral("1 PERMITE_VALOR_ADICIONAL_FRETE:A:0>1"), off = QStringLiteral("1 PERMITE_VALOR_ADICIONAL_FRETE:A:1>0");
    EXPECT_EQ(test::historyOf(*connection, "ZAVRO_RH.FUNCIONARIO"), QStringList({on, off, off, off, on, on}));
}

TEST_P(AfterSaveTest, TheReservedLotCheckBoxShowsForManualLotsOnly) {
    const struct {
        const char* configuration;  // LOTES_ABATE_MANUAL_RESERVADOS
        const char* lotType;
        bool visible;
    } cases[] = {{"1", "M", true}, {"1", "A", false}, {"0", "M", false}, {nullptr, "M", false}};
    QCheckBox box;
    list->MainTable.first();
    for (const auto& c : cases) {
        // Run while the list is already open, and the first and third cases differ only here, so
        // the method cannot rely on a value read at opening. A null pointer in the table is stored
        // as SQL NULL.
        connection->execute("UPDATE zavro.config_zavro SET lotes_abate_manual_reservados = :v",
                            {{"v", c.configuration ? db::Value(c.configuration) : db::Value()}});
        list->MainTable.edit();
        list->MainTable.fieldByName("TIPO_LOTE_ABATE").setValue(c.lotType);
        // Starts from the opposite state, so a method that does nothing fails in every case.
        box.setVisible(!c.visible);
        list->HabilitaDesabilitaCheckLote(&box);
        EXPECT_EQ(box.isVisibleTo(box.parentWidget()) || box.isVisible(), c.visible) << c.lotType;
        EXPECT_EQ(!box.isHidden(), c.visible) << (c.configuration ? c.configuration : "missing") << " " << c.lotType;
        // Drops the unsaved lot type so that the next case can start a new edit.
        list->MainTable.cancel();
    }
}

TEST_P(AfterSaveTest, ANewRecordsFunruralTextsAreStoredByItsFirstSave) {
    list->detailForm = &memos;
    db::Query& record = list->MainTable;
    record.append();
    record.fieldByName("CODIGO_EMPRESA").setValue(4);
    record.fieldByName("FUNRURAL_PF_GILRAL").setValue(2.3);
    record.fieldByName("FUNRURAL_PF_TOTAL").setValue(2.3);
    record.fieldByName("FUNRURAL_PESSOA_JURIDICA").setValue(0);
    saveAsTheDetailFormDoes();
    const auto stored = test::allRows(*connection, "SELECT observacao_funrural_folha, observacao_funrural_receita FROM "
                                                   "zavro_pec.parametros WHERE codigo_empresa = 4");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][0].toString(), "Folha: 1,5%\n");
    EXPECT_EQ(stored[0][1].toString(), "Receita: 2,3%\n");
}

TEST_P(AfterSaveTest, ARefusedRecordLeavesNeitherTheTextsNorTheRecord) {
    list->detailForm = &memos;
    db::Query& record = list->MainTable;
    record.first();
    // Kept aside because the field is changed to 2 below; the row is looked up by its old number
    // before and after the save.
    const double company = record.fieldByName("CODIGO_EMPRESA").asFloat();
    // COALESCE turns a missing text into '-', so a null that became an empty text would show as a
    // change.
    const QString before = test::allRows(*connection, "SELECT COALESCE(observacao_funrural_folha, '-') FROM "
                                                      "zavro_pec.parametros WHERE codigo_empresa = :c",
                                         {{"c", company}})
                               .front()[0]
                               .toString();
    record.edit();
    record.fieldByName("CODIGO_EMPRESA").setValue(2);  // another company's row: the key refuses it
    record.fieldByName("FUNRURAL_PESSOA_FISICA").setValue(record.fieldByName("FUNRURAL_PF_TOTAL").value());
    record.fieldByName("FUNRURAL_PESSOA_JURIDICA").setValue(record.fieldByName("FUNRURAL_PJ_TOTAL").value());
    record.fieldByName("LOCAL_RECEBIMENTO_ANIMAIS").setValue("Local");
    record.fieldByName("DESCRICAO_FORMA_IMPRESSAO_ETQ").setValue("Única");
    record.fieldByName("EXIBIR_RESUMO_ABATE_DESTINO").setValue(1);
    for (const char* category : {"CATEGORIA_A_PRAZO", "CATEGORIA_A_VISTA", "CATEGORIA_DEVOLUCAO_ENTRADA"})
        record.fieldByName(category).clear();
    EXPECT_THROW(saveAsTheDetailFormDoes(), db::DatabaseError);
    EXPECT_EQ(test::allRows(*connection, "SELECT COALESCE(observacao_funrural_folha, '-') FROM zavro_pec.parametros "
                                         "WHERE codigo_empresa = :c",
                            {{"c", company}})
                  .front()[0]
                  .toString(),
              before);
    EXPECT_EQ(test::allRows(*connection, "SELECT codigo_empresa FROM zavro_pec.parametros").size(), 3u);
}

ZAVRO_ON_EVERY_SUITE_BACKEND(AfterSaveTest);

}  // namespace
