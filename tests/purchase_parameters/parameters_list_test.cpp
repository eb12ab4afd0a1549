#include "../framework/suite_fixture.h"

#include <modal_driver.h>

#include <purchase_parameters/parameters_list.h>
#include <purchase_parameters/parameters_statements.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace zavro;
using purchase_parameters::TF_ParametrosCompraGado;

namespace {

class ParametersListTest : public test::SuiteTest {
protected:
    db::Value stored(const QString& column, int company) {
        return test::allRows(*connection, QStringLiteral("SELECT %1 FROM zavro_pec.parametros WHERE codigo_empresa = :c")
                                              .arg(column),
                             {{"c", company}})
            .front()[0];
    }
    void save(db::Query& list) {
        connection->startTransaction();
        list.post();
        list.applyUpdates();
        connection->commit();
        list.commitUpdates();
    }
};

TEST_P(ParametersListTest, OneRowPerCompanyWithItsNameAndTheDescriptionsOfItsCodes) {
    TF_ParametrosCompraGado list(connection.get(), framework::SearchDialogs{});
    list.show();
    db::Query& rows = list.MainTable;
    ASSERT_TRUE(rows.isActive());
    QList<int> companies;
    for (rows.first(); !rows.eof(); rows.next()) {
        companies << rows.fieldByName("CODIGO_EMPRESA").asInteger();
        EXPECT_FALSE(rows.fieldByName("RAZAO_SOCIAL").asString().isEmpty());
        EXPECT_EQ(rows.fieldByName("FUNRURAL_PF_TOTAL").asFloat(),
                  rows.fieldByName("FUNRURAL_PF_GILRAL").asFloat() + rows.fieldByName("FUNRURAL_PF_CONTRIBUICAO").asFloat() +
                      rows.fieldByName("FUNRURAL_PF_SENAR").asFloat());
        // A description is there exactly when its code is.
        for (const auto& [code, description] : std::vector<std::pair<QString, QString>>{
                 {"EMPENHO_FUNRURAL", "DESCRICAO_EMPENHO_FUNRURAL"},
                 {"TFSA_CODIGO_OCORRENCIA", "Descrição Ocorrência"},
                 {"PECUARISTA_ORDEM_RECEBIMENTO", "NOME_PECUARISTA"}})
            EXPECT_EQ(rows.fieldByName(code).isNull(), rows.fieldByName(description).isNull()) << description.toStdString();
    }
    EXPECT_EQ(companies, (QList<int>{1, 2, 3}));
    EXPECT_EQ(list.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Empresa");
    EXPECT_TRUE(list.findChild<QWidget*>("B_Print")->isHidden());
    rows.first();
    QApplication::processEvents();
    EXPECT_TRUE(test::grabToPng(&list, test::picture("parametros_lista")));
}

TEST_P(ParametersListTest, ANewRecordStartsWithItsDefaultsAndNoCompany) {
    TF_ParametrosCompraGado list(connection.get(), framework::SearchDialogs{});
    list.show();
    db::Query& record = list.MainTable;
    record.append();
    EXPECT_TRUE(record.fieldByName("CODIGO_EMPRESA").isNull());
    EXPECT_EQ(record.fieldByName("LOCAL_RECEBIMENTO_ANIMAIS").asString(), "Local");
    EXPECT_DOUBLE_EQ(record.fieldByName("FUNRURAL_PESSOA_FISICA").asFloat(), 2.3);
    EXPECT_EQ(record.fieldByName("PERCENT_REBAIXAMENTO_LOTE").asFloat(), 50);
    EXPECT_EQ(record.fieldByName("DESCRICAO_FORMA_IMPRESSAO_ETQ").asString(), "Única");
    EXPECT_EQ(record.fieldByName("MODO_NOTA_PRODUTOR_OBS").asString(), "R");
    int zeros = 0, ones = 0;
    for (int i = 0; i < record.fieldCount(); ++i) {
        const db::Value& value = record.field(i).value();
        zeros += value.type() == db::Value::Type::Number && value.toDouble() == 0;
        ones += value.type() == db::Value::Type::Number && value.toDouble() == 1;
    }
    EXPECT_EQ(zeros, 83);
    EXPECT_TRUE(record.fieldByName("IDENTIFICACAO_EMPRESA_ESCALA").isNull()) << "the schedule shows the company's name";
    EXPECT_EQ(ones, 22);
    record.cancel();
}

TEST_P(ParametersListTest, SavingFillsTheEmptyDefaultsAndAChangeKeepsTheInsertOnlyColumns) {
    TF_ParametrosCompraGado list(connection.get(), framework::SearchDialogs{});
    list.show();
    db::Query& record = list.MainTable;
    record.append();
    record.fieldByName("CODIGO_EMPRESA").setValue(4);
    record.fieldByName("FUNRURAL_PF_GILRAL").setValue(2.3);
    record.fieldByName("FUNRURAL_PF_TOTAL").setValue(2.3);
    record.fieldByName("MODELO_NPR").setValue(1);
    record.fieldByName("FUNRURAL_PJ_SENAR").clear();
    save(record);
    EXPECT_EQ(stored("DIAS_LIMITE_ABATE", 4).toDouble(), 30);
    EXPECT_EQ(stored("FUNRURAL_PJ_SENAR", 4).toDouble(), 0);
    EXPECT_FALSE(stored("FUNRURAL_PJ_SENAR", 4).isNull());
    EXPECT_EQ(stored("MODELO_NPR", 4).toDouble(), 1);

    record.edit();
    record.fieldByName("MODELO_NPR").setValue(0);
    record.fieldByName("TIPO_SEQUENCIA_ABATE").setValue("X");
    record.fieldByName("LAYOUT_ACERTO").setValue("B");
    save(record);
    EXPECT_EQ(stored("MODELO_NPR", 4).toDouble(), 1) << "only a new row stores it";
    EXPECT_EQ(stored("TIPO_SEQUENCIA_ABATE", 4).toString(), "U");
    EXPECT_EQ(stored("LAYOUT_ACERTO", 4).toString(), "B");
}

TEST_P(ParametersListTest, NumbersShowTheirDecimals) {
    connection->execute("UPDATE zavro_pec.parametros SET percent_rebaixamento_lote = 12.5, tara_pesagem_carcaca = 2 "
                        "WHERE codigo_empresa = 1");
    TF_ParametrosCompraGado list(connection.get(), framework::SearchDialogs{});
    list.show();
    list.MainTable.first();
    EXPECT_EQ(list.MainTable.fieldByName("PERCENT_REBAIXAMENTO_LOTE").displayText(), "12,50");
    EXPECT_EQ(list.MainTable.fieldByName("TARA_PESAGEM_CARCACA").displayText(), "2,000");
}

TEST(ParametersStatements, TheWrittenColumnSets) {
    const db::UpdateSql updates = purchase_parameters::mainTableUpdates();
    const QString insert = updates.insertSql.join(' ');
    EXPECT_EQ(insert.section('(', 1, 1).section(')', 0, 0).split(", ").size(), 223);
    EXPECT_TRUE(insert.contains("NVL(:DIAS_LIMITE_ABATE, 30)"));
    EXPECT_EQ(insert.count("NVL(:FUNRURAL_P"), 6);
    const QString modify = updates.modifySql.join(' ');
    EXPECT_EQ(modify.count(" = "), 219 + 1);
    for (const char* kept : {"MODELO_NPR =", "OBSERVACAO_NPR =", "TIPO_SEQUENCIA_ABATE =", "UTILIZA_ORDEM_RECEBIMENTO_GADO =",
                             "OBSERVACAO_FUNRURAL_FOLHA"})
        EXPECT_FALSE(modify.contains(kept)) << kept;
    EXPECT_EQ(purchase_parameters::ownColumns().size(), 237);
}

TEST_P(ParametersListTest, TheListExportsFromItsMenu) {
    purchase_parameters::TF_ParametrosCompraGado list(connection.get(), framework::SearchDialogs{});
    list.show();
    auto* item = list.findChild<QAction*>("ExportaCSV1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Exporta CS&V");
    QTemporaryDir folder;
    user.answers << folder.filePath("parametros.csv");
    item->trigger();
    QFile written(folder.filePath("parametros.csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split("\r\n");
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QString::fromUtf8("\xEF\xBB\xBF") + "Código;Empresa");
    EXPECT_TRUE(lines[1].startsWith("1;"));
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ParametersListTest);

}  // namespace
