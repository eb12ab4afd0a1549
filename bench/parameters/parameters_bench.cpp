// Parameters goals: the list of 100 companies' parameters opened and shown;
// the detail form opened on a stored record; the rules run on 1,000 companies.
#include <bare_form.h>
#include <bench_database.h>
#include <gui_bench.h>
#include <raw_statements.h>

#include <framework/search/word_search_dialog.h>
#include <purchase_parameters/compare_window.h>
#include <purchase_parameters/parameters_check.h>
#include <purchase_parameters/parameters_detail.h>
#include <purchase_parameters/parameters_list.h>
#include <suite_db/suite_database.h>
#include <suite_db/suite_routines.h>

#include <QElapsedTimer>
#include <QTimer>

#include <limits>

using namespace zavro;

namespace {

// The numbering starts at 100, so the loop in fill adds companies 100 to 199. compareOpens relies
// on company 100 from this range. It and detailOpens also use company 1, which the loop does not
// insert and which must already be there once createSuiteDatabase has run.
constexpr int kCompanies = 100;

// The suite's database with 100 companies, each with its parameters row.
void fill(db::Connection& connection, bench::BackendKind kind) {
    if (kind == bench::BackendKind::Sqlite)
        suite::registerSqliteRoutines(connection);
    suite::createSuiteDatabase(connection);
    // One transaction holds all 200 inserts, two per company, so the set-up does not pay for a
    // commit on each row.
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

// From the list created to its rows painted.
void listOpens(benchmark::State& state) {
    bench::BenchDatabase& database = bench::BenchDatabase::shared(bench::backendOf(state), fill);
    db::Connection& connection = database.connection();
    // The clock starts before the constructor, so building the list counts. The seconds are worked
    // out before the locals are destroyed, so tearing the list down does not.
    const auto opening = [&] {
        QElapsedTimer clock;
        clock.start();
        purchase_parameters::TF_ParametrosCompraGado list(&connection, {});
        list.show();
        // show() leaves the painting to the event loop, which does not run here; grab() renders
        // the widget at once, inside the timed span.
        list.grab();  // the rows painted
        return static_cast<double>(clock.nsecsElapsed()) / 1e9;
    };
    bench::pairWithBareForm(state, database, opening, [&] {
        return std::make_unique<bench::BareForm<purchase_parameters::TF_ParametrosCompraGado>>(
            &connection, framework::SearchDialogs{});
    });
}

// From a click on "Altera" on a company's row to the detail form painted with
// its descriptions and production lines, counting the statements it sent.
void detailOpens(benchmark::State& state) {
    bench::BenchDatabase& database = bench::BenchDatabase::shared(bench::backendOf(state), fill);
    db::Connection& connection = database.connection();
    framework::TF_PesquisaGlobal5 search(&connection);
    // Built and shown once, outside the timing: each measured opening starts from a list already
    // on screen.
    purchase_parameters::TF_ParametrosCompraGado list(&connection, {.global5 = &search});
    list.show();
    const auto opening = [&] {
        db::Query& rows = list.MainTable;
        // Puts the list back on company 1 before each opening, as the click acts on the current
        // row. Only that company's row ends the walk, so the list must contain it. The clock is
        // started later, which keeps the walk out of the figure.
        for (rows.first(); rows.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() != 1; rows.next()) {
        }
        double seconds = 0;
        QElapsedTimer clock;
        // Queued before the click because B_AlteraClick does not return while the detail is open.
        // The zero timer fires once the detail's own event loop runs, when the global form pointer
        // is set. The references to `seconds` and `clock` stay valid, since the callback runs
        // before the click returns.
        QTimer::singleShot(0, [&] {
            purchase_parameters::F_ParametrosCompraGadoDetalhe->grab();
            // Read before reject(), so closing the form is not timed. reject() then ends the
            // detail's loop and lets the click return.
            seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            purchase_parameters::F_ParametrosCompraGadoDetalhe->reject();
        });
        // Started after the timer is queued and right before the click, so the span runs from the
        // click to the painted form.
        clock.start();
        list.B_AlteraClick();
        return seconds;
    };
    bench::pairWithBareForm(state, database, opening, [&] {
        return std::make_unique<bench::BareForm<purchase_parameters::TF_ParametrosCompraGadoDetalhe>>(
            list, framework::SearchDialogs{.global5 = &search});
    });
}

// From the menu item to two companies compared, setting by setting and list by
// list, and painted.
void compareOpens(benchmark::State& state) {
    bench::BenchDatabase& database = bench::BenchDatabase::shared(bench::backendOf(state), fill);
    db::Connection& connection = database.connection();
    framework::TF_PesquisaGlobal5 search(&connection);
    purchase_parameters::TF_ParametrosCompraGado list(&connection, {.global5 = &search});
    list.show();
    const auto opening = [&] {
        QElapsedTimer clock;
        clock.start();
        // Nothing blocks here, unlike in detailOpens, so the window is built, filled and painted
        // in a straight line without a timer. Compara comes before show() so that the first
        // painting already holds the comparison.
        purchase_parameters::TF_ComparaParametros compare(&connection, list, {.global5 = &search});
        compare.Compara(1, 100);
        compare.show();
        compare.grab();
        return static_cast<double>(clock.nsecsElapsed()) / 1e9;
    };
    // The reference is the same window class without a call to Compara, not a BareForm, so what
    // sets the two sides apart is the comparison itself.
    bench::pairWithBareForm(state, database, opening, [&] {
        return std::make_unique<purchase_parameters::TF_ComparaParametros>(&connection, list,
                                                                          framework::SearchDialogs{.global5 = &search});
    });
}

constexpr int kCheckedCompanies = 1000;

// The suite's database with 1,000 companies' parameters, set up alike but for
// their receiving place and categories, so that some rules fail.
bench::BenchDatabase& checkDatabase(bench::BackendKind kind) {
    // One database per backend, filled on the first call and kept until the program ends; later
    // calls return it as it stands. It is separate from the one fill sets up, so these 1,000
    // companies do not lengthen the list of 100.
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
            // The values vary with the company number. 1010 divides by ten and gets the place
            // "Cur", while 1011 gets "Curral 1011"; 100 companies share the short one. The
            // remainder by three gives 1000 category 1, 1001 category 2 and 1002 category 0.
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
        // Must follow the commit: PostgreSQL refuses VACUUM inside a transaction block. It
        // refreshes the planner's statistics after the bulk insert, so the timings do not depend
        // on when autovacuum gets to it.
        if (kind == bench::BackendKind::Postgres)
            connection.executeNative(QStringLiteral("VACUUM ANALYZE"));
    }
    return *slot;
}

// Every company's stored parameters through the save's rules, without a form,
// against the same statements sent through the client library alone.
void checkAll(benchmark::State& state) {
    bench::BenchDatabase& database = checkDatabase(bench::backendOf(state));
    db::Connection& connection = database.connection();
    // Declared outside the lambda so that the result of the last run is still there for the
    // counters.
    purchase_parameters::ParametersCheck check;
    const auto checking = [&] {
        QElapsedTimer clock;
        clock.start();
        check = purchase_parameters::checkAllCompanies(connection);
        return static_cast<double>(clock.nsecsElapsed()) / 1e9;
    };
    // An untimed run collects the statements the raw side will replay. The inner block ends the
    // recording before any pair is measured, so its cost stays out of both sides, and `sent`
    // outlives it.
    std::vector<bench::SentStatement> sent;
    {
        const bench::StatementRecording recording(connection);
        checking();
        sent = recording.statements();
    }
    bench::RawSession raw(database);
    for (auto _ : state) {
        bench::reportPairs(state, bench::measurePairs([&] { return raw.run(sent, std::numeric_limits<int>::max()); },
                                                      checking));
        // Set after the pairs, from the last check made. main's statement goal reads "statements"
        // by this name.
        state.counters["companies"] = check.companies;
        state.counters["failures"] = static_cast<double>(check.failures.size());
        state.counters["statements"] = static_cast<double>(check.statements);
        state.counters["raw_skipped"] = raw.skipped();
    }
}

// The arguments 0 and 1 pick the backend through backendOf; main loops over the same two numbers
// to find the results.
BENCHMARK(listOpens)->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);
BENCHMARK(detailOpens)->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);
BENCHMARK(compareOpens)->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);
BENCHMARK(checkAll)->Arg(0)->Arg(1)->Apply(bench::pairedBenchmark);

}  // namespace

// Each paired goal bounds a ratio: at 1.5, a reference of 10 ms allows 15 ms. The names given to
// `name` must match the functions registered above, so renaming a benchmark means changing its
// goal too. The limit of 8,000 statements comes to eight for each of the 1,000 companies inserted.
int main(int argc, char** argv) {
    std::vector<bench::Goal> goals;
    for (int backend : {0, 1}) {
        const std::string label = bench::backendLabel(backend);
        // Holds `backend` by value, and the counter goals copy this lambda in turn, because they
        // are called from runGuiWithGoals after the loop's variables are gone.
        const auto name = [backend](const char* benchmark) { return bench::pairedName(benchmark, backend); };
        goals.push_back(bench::pairedGoal("parameters.list_of_100_opens." + label, name("listOpens"),
                                          "bare list + raw statements", "<=", 1.5));
        goals.push_back(bench::pairedGoal("parameters.detail_opens." + label, name("detailOpens"),
                                          "bare form + raw statements", "<=", 1.5));
        // Reported beside the time: every tab's child lists and settings are read at opening, a few each.
        goals.push_back({"parameters.detail_opens_statements." + label, "statements", "<=", 30.0,
                         [=](const auto& t) { return bench::counter(t, name("detailOpens"), "statements"); }});
        goals.push_back(bench::pairedGoal("parameters.compare_opens." + label, name("compareOpens"),
                                          "bare window + raw statements", "<=", 1.5));
        // On the server a rule's look-up is a round trip each way, which the data layer's own work adds to.
        goals.push_back(bench::pairedGoal("parameters.check_all_1000." + label, name("checkAll"), "raw statements",
                                          "<=", backend == 0 ? 1.5 : 1.75));
        // The look-ups of the codes most companies share are read once per check.
        goals.push_back({"parameters.check_all_1000_statements." + label, "statements", "<=", 8000.0,
                         [=](const auto& t) { return bench::counter(t, name("checkAll"), "statements"); }});
    }
    return bench::runGuiWithGoals(argc, argv, goals);
}
