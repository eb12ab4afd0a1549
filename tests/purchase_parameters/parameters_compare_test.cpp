#include "detail_fixture.h"

#include <purchase_parameters/compare_window.h>
#include <ui/control_kinds.h>
#include <ui/grid_view.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

using namespace zavro;

namespace {

class ParametersCompareTest : public test::ParametersDetailTest {
protected:
    // The lines of the comparison, place → (first, second, differs).
    static std::map<QString, std::tuple<QString, QString, bool>> linesOf(purchase_parameters::TF_ComparaParametros& window) {
        std::map<QString, std::tuple<QString, QString, bool>> lines;
        db::Query& rows = window.Q_Comparacao;
        for (rows.first(); !rows.eof(); rows.next())
            lines[rows.field(0).asString()] = {rows.field(1).asString(), rows.field(2).asString(),
                                               !rows.field(3).asString().isEmpty()};
        return lines;
    }
};

TEST_P(ParametersCompareTest, TwoCompaniesSideBySideWithTheFormsCaptionsAndTheirDifferences) {
    connection->execute("UPDATE zavro_pec.parametros SET tipo_formulario_relatorio_sif = 'P', dias_limite_abate = 3, "
                        "exibir_resumo_abate_sexo = 1 WHERE codigo_empresa = 1");
    connection->execute("UPDATE zavro_pec.parametros SET tipo_formulario_relatorio_sif = 'B', dias_limite_abate = 3, "
                        "exibir_resumo_abate_sexo = 0 WHERE codigo_empresa = 2");
    // Company 2 has the second of company 1's tares only; company 1 has its first twice.
    connection->execute("INSERT INTO zavro_pec.tara_grupo_especie (id_tara_grupo_especie, codigo_empresa, id_grupo_especie, "
                        "tara) VALUES (zavro_pec.sq_tara_grupo_especie.NEXTVAL, 1, 1, 1.5)");
    connection->execute("DELETE FROM zavro_pec.tara_grupo_especie WHERE codigo_empresa = 2");
    connection->execute("INSERT INTO zavro_pec.tara_grupo_especie (id_tara_grupo_especie, codigo_empresa, id_grupo_especie, "
                        "tara) VALUES (zavro_pec.sq_tara_grupo_especie.NEXTVAL, 2, 2, 1.2)");
    // A setting the form shows no control for is compared by its column's name.
    connection->execute("UPDATE zavro_pec.parametros SET permite_alterar_seq_abate = 1 WHERE codigo_empresa = 1");
    auto* item = list->findChild<QAction*>("CompararEmpresas1");
    ASSERT_NE(item, nullptr);
    const auto pending = test::onNextModal([&](QWidget* shown) {
        auto& window = *static_cast<purchase_parameters::TF_ComparaParametros*>(shown);
        auto lines = linesOf(window);
        // A coded value shows as its caption, a tick as yes or no.
        const auto sif = std::find_if(lines.begin(), lines.end(),
                                      [](const auto& line) { return line.first.endsWith("Impressão SIF"); });
        ASSERT_NE(sif, lines.end());
        EXPECT_TRUE(sif->first.startsWith("Geral › ")) << sif->first.toStdString();
        EXPECT_EQ(sif->second, std::make_tuple(QString("Formulário Pré-Impresso"), QString("Formulário em Branco"), true));
        EXPECT_EQ(lines["Abate › Geral › Modo de Exibir Resumos da Pesagem Abate › Sexo"],
                  std::make_tuple(QString("Sim"), QString("Não"), true));
        EXPECT_TRUE(std::get<2>(lines["Outras configurações › PERMITE_ALTERAR_SEQ_ABATE"]));
        // The child lists row by row, each row beside the same one of the other company.
        const auto first = lines.find("Tara por Grupo Espécie › 1");
        ASSERT_NE(first, lines.end());
        EXPECT_FALSE(std::get<0>(first->second).isEmpty());
        EXPECT_TRUE(std::get<1>(first->second).isEmpty());
        EXPECT_TRUE(std::get<2>(first->second));
        EXPECT_TRUE(std::get<2>(lines["Tara por Grupo Espécie › 1 #2"])) << "a repeated row is a row of its own";
        const auto second = lines.find("Tara por Grupo Espécie › 2");
        ASSERT_NE(second, lines.end());
        EXPECT_FALSE(std::get<2>(second->second)) << std::get<0>(second->second).toStdString();
        EXPECT_EQ(window.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), "Frigorífico Boa Vista Ltda");
        EXPECT_TRUE(test::grabToPng(&window, test::picture("compara_parametros")));

        // The export, from the list's pop-up menu, carries the mark of what differs.
        QTemporaryDir folder;
        user.answers << folder.filePath("comparacao.csv");
        window.findChild<QAction*>("ExportaCSV1")->trigger();
        QFile written(folder.filePath("comparacao.csv"));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(written.readAll());
        EXPECT_TRUE(csv.startsWith(QString::fromUtf8("\xEF\xBB\xBF") + "Configuração;Frigorífico Boa Vista Ltda;"))
            << csv.left(200).toStdString();
        EXPECT_TRUE(csv.contains(";Formulário Pré-Impresso;Formulário em Branco;≠\r\n")) << csv.left(400).toStdString();

        window.chkSomenteDiferencas->setChecked(true);
        for (const auto& [place, values] : linesOf(window))
            EXPECT_TRUE(std::get<2>(values)) << place.toStdString();
        EXPECT_LT(window.Q_Comparacao.recordCount(), static_cast<int>(lines.size()));
        window.reject();
    });
    item->trigger();
}

ZAVRO_ON_EVERY_SUITE_BACKEND(ParametersCompareTest);

}  // namespace
