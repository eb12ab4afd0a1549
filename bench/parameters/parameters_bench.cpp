// Parameters goals: the list of 100 companies' parameters opened and shown.
#include <bench_database.h>
#include <gui_bench.h>

#include <purchase_parameters/parameters_list.h>
#include <suite_db/suite_database.h>
#include <suite_db/suite_routines.h>

#include <QElapsedTimer>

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
        purchase_parameters::TF_ParametrosCompraGado list(&connection, nullptr);
        list.show();
        list.grab();  // the rows painted
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        state.counters["rows"] = list.MainTable.recordCount();
    }
}

BENCHMARK(listOpens)->Apply([](auto* b) { bench::manualTimeMin(b->Arg(0)->Arg(1), 5); });

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = bench::backendLabel(backend);
        goals.push_back({"parameters.list_of_100_opens." + label, "ms", "<=", 100.0, [=](const auto& t) {
                             return bench::seconds(t, "listOpens/" + std::to_string(backend) + "/repeats:5/manual_time_min") *
                                    1000;
                         }});
    }
    return bench::runGuiWithGoals(argc, argv, goals);
}
