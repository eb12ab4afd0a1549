// The history window as the list's and the detail form's menus open it:
// newest first, narrowed by its filters, on the company the form shows.
#include "detail_fixture.h"

#include <session/change_history.h>
#include <session/history_window.h>
#include <framework/report/listing.h>
#include <report/elements.h>

#include <QAction>
#include <QComboBox>
#include <QDateEdit>

namespace zavro::test {
namespace {

using Window = session::TF_HistoricoAlteracoes;

// Four saves by two users on three days: company 1's series (twice) and
// grading-gun tick, company 2's tare. Each change's value after is its letter.
class HistoryWindowTest : public ParametersDetailTest {
protected:
    void SetUp() override {
        ParametersDetailTest::SetUp();
        const struct {
            int company;
            const char* table;
            const char* column;
            const char* user;
            QDate day;
        } saves[] = {{1, "ZAVRO_PEC.PARAMETROS", "SERIE", "ANA", {2025, 1, 10}},
                     {1, "ZAVRO_PEC.PARAMETROS", "UTILIZA_PISTOLA_CLASSIFICADORA", "BRUNO", {2025, 2, 10}},
                     {2, "ZAVRO_PEC.TARA_GRUPO_ESPECIE", "TARA", "ANA", {2025, 3, 10}},
                     {1, "ZAVRO_PEC.PARAMETROS", "SERIE", "BRUNO", {2025, 3, 20}}};
        char letter = 'a';
        for (const auto& save : saves) {
            session::writeHistory(*connection, {{.company = save.company, .table = save.table,
                                                 .key = QStringLiteral("K"), .column = save.column,
                                                 .after = QString(QLatin1Char(letter++))}});
            connection->execute("UPDATE zavro_pec.parametros_historico SET usuario = :u, data_alteracao = :d "
                                "WHERE valor_novo = :v",
                                {{"u", save.user}, {"d", db::Value(save.day)}, {"v", QString(QLatin1Char(letter - 1))}});
        }
    }
    // Triggers a menu item of `form` and runs `look` in the window it opens.
    static void inWindow(QWidget* form, QAction* item, const std::function<void(Window&)>& look) {
        const auto pending = onNextModal(
            [&](QWidget* shown) {
                look(*static_cast<Window*>(shown));
                static_cast<QDialog*>(shown)->reject();
            },
            5000, form);
        item->trigger();
    }
    // The rows the window shows, by their value after; and what one column of them shows.
    static QString shown(Window& window, const char* column = "VALOR_NOVO") {
        QStringList values;
        db::Query& rows = window.Q_Historico;
        for (rows.first(); !rows.eof(); rows.next())
            values << rows.fieldByName(QLatin1String(column)).asString();
        return values.join(u'|');
    }
};

TEST_P(HistoryWindowTest, NewestFirstAndEachFilterNarrowsTheRows) {
    inWindow(list.get(), list->HistoricoAlteracoes1, [](Window& window) {
        EXPECT_FALSE(window.cmbEmpresa->currentData().isValid()) << "every company";
        EXPECT_EQ(shown(window), "d|c|b|a");
        EXPECT_EQ(shown(window, "USUARIO"), "BRUNO|ANA|BRUNO|ANA");
        EXPECT_EQ(shown(window, "CONFIGURACAO").split(u'|').at(2),
                  QString::fromUtf8("Abate › Geral › Utiliza Pistola Serial para Tipificação de Carcaças"));
        const struct {
            const char* what;
            int company;  // 0: every company
            const char* setting;
            const char* user;
            QDate since, until;
            const char* rows;
        } cases[] = {
            {"a setting's caption, in part and in any case", 0, "SÉRIE", "", {}, {}, "d|a"},
            {"a list's name", 0, "tara", "", {}, {}, "c"},
            {"a user, in part", 0, "", "rUn", {}, {}, "d|b"},
            {"from a day", 0, "", "", {2025, 2, 10}, {}, "d|c|b"},
            {"to a day, that day included", 0, "", "", {}, {2025, 3, 10}, "c|b|a"},
            {"a company", 1, "", "", {}, {}, "d|b|a"},
            {"all at once", 1, "série", "ana", {}, {2025, 3, 31}, "a"},
            {"nothing matches", 2, "série", "", {}, {}, ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            window.cmbEmpresa->setCurrentIndex(c.company == 0 ? 0 : window.cmbEmpresa->findData(c.company));
            window.edtConfiguracao->setText(QString::fromUtf8(c.setting));
            window.edtUsuario->setText(QLatin1String(c.user));
            window.dtpDesde->setDate(c.since.isValid() ? c.since : session::noHistoryDate());
            window.dtpAte->setDate(c.until.isValid() ? c.until : session::noHistoryDate());
            static_cast<QAbstractButton*>(window.B_Filtra)->click();
            EXPECT_EQ(shown(window), QLatin1String(c.rows));
        }
    });
}

// The printed history holds every column of the window: the listing leaves
// out a column that does not fit its page.
TEST_P(HistoryWindowTest, ThePrintedHistoryHoldsEveryColumn) {
    inWindow(list.get(), list->HistoricoAlteracoes1, [](Window& window) {
        framework::TF_Listagem5 listing;
        listing.CriaRelatorio(*window.DBGrid1);
        QStringList titles;
        for (const auto& element : listing.ColumnHeaderBand1->elements())
            if (const auto* title = dynamic_cast<const report::Label*>(element.get()))
                titles << title->caption;
        EXPECT_EQ(titles.size(), window.DBGrid1->model()->columnCount()) << titles.join(u'|').toStdString();
    });
}

TEST_P(HistoryWindowTest, TheDetailFormOpensItOnTheCompanyItShows) {
    for (const int company : {1, 2}) {
        inDetail("B_Altera", company, [&](Detail& detail) {
            inWindow(&detail, detail.HistoricoAlteracoes1, [&](Window& window) {
                EXPECT_EQ(window.cmbEmpresa->currentData().toInt(), company);
                EXPECT_EQ(shown(window), company == 1 ? "d|b|a" : "c");
            });
        });
    }
}

TEST_P(HistoryWindowTest, ValuesShowAsTheComparisonShowsThemAndStayStoredAsWritten) {
    const struct {
        const char* column;
        const char* before;
        const char* after;
        const char* shown;  // before and after, as the window shows them
    } values[] = {
        {"EXIBIR_RESUMO_ABATE_SEXO", "0", "1", "Não → Sim"},
        {"TIPO_FORMULARIO_RELATORIO_SIF", "P", "B", "Formulário Pré-Impresso → Formulário em Branco"},
        {"PERCENT_REBAIXAMENTO_LOTE", "12.5", "1234.5", "12,50 → 1.234,50"},
    };
    for (const auto& value : values)
        session::writeHistory(*connection, {{.company = 1, .table = QStringLiteral("ZAVRO_PEC.PARAMETROS"),
                                             .key = QStringLiteral("CODIGO_EMPRESA=1"), .column = value.column,
                                             .before = value.before, .after = value.after}});
    inWindow(list.get(), list->HistoricoAlteracoes1, [&](Window& window) {
        QHash<QString, QString> shownValues;
        db::Query& rows = window.Q_Historico;
        for (rows.first(); !rows.eof(); rows.next())
            shownValues[rows.fieldByName("COLUNA").asString()] = rows.fieldByName("VALOR_ANTERIOR").asString() +
                                                                 QStringLiteral(" → ") +
                                                                 rows.fieldByName("VALOR_NOVO").asString();
        for (const auto& value : values)
            EXPECT_EQ(shownValues.value(value.column), QString::fromUtf8(value.shown)) << value.column;
    });
    for (const auto& value : values) {
        const auto stored = db::openQuery(*connection, {"SELECT valor_anterior, valor_novo FROM zavro_pec.parametros_historico "
                                                        "WHERE coluna = :c"},
                                          {{"c", value.column}});
        EXPECT_EQ(stored->field(0).asString() + u'|' + stored->field(1).asString(),
                  QString::fromLatin1(value.before) + u'|' + QLatin1String(value.after));
    }
}

ZAVRO_ON_EVERY_SUITE_BACKEND(HistoryWindowTest);

}  // namespace
}  // namespace zavro::test
