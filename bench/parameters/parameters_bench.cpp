// Parameters goals: the list of 100 companies' parameters opened and shown;
// the detail form opened on a stored record; the rules run on 1,000 companies.
#include <bench_database.h>
#include <gui_bench.h>

#include <framework/search/word_search_dialog.h>
#include <purchase_parameters/compare_window.h>
#include <purchase_parameters/parameters_check.h>
#include <purchase_parameters/parameters_detail.h>
#include <purchase_parameters/parameters_list.h>
#include <suite_db/suite_database.h>
#include <suite_db/suite_routines.h>

#include <QElapsedTimer>
#include <QTimer>

using namespace zavro;

namespace {

constexpr int kCompanies = 100;

// The suite's database with 100 companies, each with its parameters row.
void fill(db::Connection& connection, bench::BackendKind kind) {
    if (kind == bench::BackendKind::Sqlite)
        suite::registerSqliteRoutines(connection);
    suite::createSuiteDatabase(connection);
    connection.startTransaction();
    for (int company = 100; company < 100 + kCompanies; ++company) {
        connection.execute(QStringLiteral("INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (:c, :n)"),
                           {{QStringLiteral("c"), company}, {QStringLiteral("n"), QStringLiteral("Frigorífico %1 Ltda").arg(company)}});
        connection.execute(QStringLiteral("INSERT INTO zavro_pec.parametros (codigo_empresa, local_recebimento_animais, "
                                          "funrural_pessoa_fisica, empenho_funrural, categoria_a_prazo) "
                                          "VALUES (:c, 'Local', 2.3, 1, 1)"),
                           {{QStringLiteral("c"), company}});
    }
    connection.commit();
}

void listOpens(benchmark::State& state) {
    db::Connection& connection = bench::BenchDatabase::shared(bench::backendOf(state), fill).connection();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        purchase_parameters::TF_ParametrosCompraGado list(&connection, {});
        list.show();
        list.grab();  // the rows painted
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["rows"] = list.MainTable.recordCount();
    }
}

// From a click on "Altera" on a company's row to the detail form painted with
// its descriptions and production lines, counting the statements it sent.
void detailOpens(benchmark::State& state) {
    db::Connection& connection = bench::BenchDatabase::shared(bench::backendOf(state), fill).connection();
    framework::TF_PesquisaGlobal5 search(&connection);
    purchase_parameters::TF_ParametrosCompraGado list(&connection, {.global5 = &search});
    list.show();
    for (auto _ : state) {
        db::Query& rows = list.MainTable;
        for (rows.first(); rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != 1; rows.next()) {
        }
        const long long sentBefore = connection.statementsSent();
        long long sent = 0;
        double seconds = 0;
        QElapsedTimer clock;
        QTimer::singleShot(0, [&] {
            purchase_parameters::F_ParametrosCompraGadoDetalhe->grab();
            seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            sent = connection.statementsSent() - sentBefore;
            purchase_parameters::F_ParametrosCompraGadoDetalhe->reject();
        });
        clock.start();
        list.B_AlteraClick();
        state.SetIterationTime(seconds);
        state.counters["statements"] = static_cast<double>(sent);
    }
}

// From the menu item to two companies compared, setting by setting and list by
// list, and painted.
void compareOpens(benchmark::State& state) {
    db::Connection& connection = bench::BenchDatabase::shared(bench::backendOf(state), fill).connection();
    framework::TF_PesquisaGlobal5 search(&connection);
    purchase_parameters::TF_ParametrosCompraGado list(&connection, {.global5 = &search});
    list.show();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        purchase_parameters::TF_ComparaParametros compare(&connection, list, {.global5 = &search});
        compare.Compara(1, 100);
        compare.show();
        compare.grab();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["lines"] = compare.Q_Comparacao.recordCount();
    }
}

constexpr int kCheckedCompanies = 1000;

// The suite's database with 1,000 companies' parameters, set up alike but for
// their receiving place and categories, so that some rules fail.
bench::BenchDatabase& checkDatabase(bench::BackendKind kind) {
    static std::unique_ptr<bench::BenchDatabase> databases[2];
    auto& slot = databases[kind == bench::BackendKind::Sqlite ? 0 : 1];
    if (!slot) {
        slot = std::make_unique<bench::BenchDatabase>(kind);
        db::Connection& connection = slot->connection();
        if (kind == bench::BackendKind::Sqlite)
            suite::registerSqliteRoutines(connection);
        suite::createSuiteDatabase(connection);
        connection.startTransaction();
        for (int company = 1000; company < 1000 + kCheckedCompanies; ++company) {
            connection.execute(QStringLiteral("INSERT INTO zavro_fis.empresa (codigo_empresa, razao_social) VALUES (:c, :n)"),
                               {{QStringLiteral("c"), company}, {QStringLiteral("n"), QStringLiteral("Frigorífico %1 Ltda").arg(company)}});
            connection.execute(
                QStringLiteral("INSERT INTO zavro_pec.parametros (codigo_empresa, local_recebimento_animais, "
                               "funrural_pessoa_fisica, empenho_funrural, categoria_a_prazo, categoria_a_vista, "
                               "tipo_imposto_funrural, exibir_resumo_abate_destino, forma_impressao_etiqueta) "
                               "VALUES (:c, :local, 2.3, 1, 1, :vista, 5, 1, 'UN')"),
                {{QStringLiteral("c"), company},
                 {QStringLiteral("local"), company % 10 == 0 ? QStringLiteral("Cur") : QStringLiteral("Curral %1").arg(company)},
                 {QStringLiteral("vista"), company % 3}});
            // Every company visible to the session's user.
            connection.execute(QStringLiteral("INSERT INTO zavro.usuario_empresa (usuario, codigo_empresa) SELECT USER, :c "
                                              "FROM dual"),
                               {{QStringLiteral("c"), company}});
        }
        connection.commit();
        if (kind == bench::BackendKind::Postgres)
            connection.executeNative(QStringLiteral("VACUUM ANALYZE"));
    }
    return *slot;
}

// Every company's stored parameters through the save's rules, without a form.
void checkAll(benchmark::State& state) {
    db::Connection& connection = checkDatabase(bench::backendOf(state)).connection();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const purchase_parameters::ParametersCheck check = purchase_parameters::checkAllCompanies(connection);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["companies"] = check.companies;
        state.counters["failures"] = static_cast<double>(check.failures.size());
        state.counters["statements"] = static_cast<double>(check.statements);
    }
}

BENCHMARK(listOpens)->Apply([](auto* b) { bench::manualTimeMin(b->Arg(0)->Arg(1), 5); });
BENCHMARK(detailOpens)->Apply([](auto* b) { bench::manualTimeMin(b->Arg(0)->Arg(1), 5); });
BENCHMARK(compareOpens)->Apply([](auto* b) { bench::manualTimeMin(b->Arg(0)->Arg(1), 5); });
BENCHMARK(checkAll)->Apply([](auto* b) { bench::manualTimeMin(b->Arg(0)->Arg(1), 3); });

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = bench::backendLabel(backend);
        goals.push_back({"parameters.list_of_100_opens." + label, "ms", "<=", 100.0, [=](const auto& t) {
                             return bench::seconds(t, "listOpens/" + std::to_string(backend) + "/repeats:5/manual_time_min") *
                                    1000;
                         }});
        const std::string detail = "detailOpens/" + std::to_string(backend) + "/repeats:5/manual_time_min";
        goals.push_back({"parameters.detail_opens." + label, "ms", "<=", backend == 0 ? 40.0 : 60.0,
                         [=](const auto& t) { return bench::seconds(t, detail) * 1000; }});
        // Reported beside the time: every tab's child lists and settings are read at opening, a few each.
        goals.push_back({"parameters.detail_opens_statements." + label, "statements", "<=", 40.0,
                         [=](const auto& t) { return bench::counter(t, detail, "statements"); }});
        goals.push_back({"parameters.compare_opens." + label, "ms", "<=", 100.0, [=](const auto& t) {
                             return bench::seconds(t, "compareOpens/" + std::to_string(backend) + "/repeats:5/manual_time_min") *
                                    1000;
                         }});
        const std::string check = "checkAll/" + std::to_string(backend) + "/repeats:3/manual_time_min";
        goals.push_back({"parameters.check_all_1000." + label, "s", "<=", backend == 0 ? 2.0 : 5.0,
                         [=](const auto& t) { return bench::seconds(t, check); }});
        // The look-ups of the codes most companies share are read once per check.
        goals.push_back({"parameters.check_all_1000_statements." + label, "statements", "<=", 8000.0,
                         [=](const auto& t) { return bench::counter(t, check, "statements"); }});
    }
    return bench::runGuiWithGoals(argc, argv, goals);
}
