// Creating the suite database with its demo data, and the generator's volumes.
#include "suite_data_bench.h"

#include <bench_database.h>

#include <suite_db/large_data.h>
#include <suite_db/suite_database.h>
#include <suite_db/suite_routines.h>

#include <benchmark/benchmark.h>

using namespace zavro;

namespace {


void demoDataLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        test::ScratchDatabase scratch(bench::backendOf(state));
        auto connection = suite::openSuiteConnection(scratch.url());
        state.ResumeTiming();
        suite::createSuiteDatabase(*connection);
        state.PauseTiming();
        connection.reset();
        state.ResumeTiming();
    }
}

void generatedProducts(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        test::ScratchDatabase scratch(bench::backendOf(state));
        auto connection = suite::openSuiteConnection(scratch.url());
        suite::createSuiteDatabase(*connection);
        state.ResumeTiming();
        suite::generateLargeData(*connection, {0, 1'000'000, 0});
        state.PauseTiming();
        connection.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(demoDataLoad)->Arg(0)->Arg(1)->ArgName("backend")->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(generatedProducts)->Arg(0)->ArgName("backend")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

std::vector<bench::Goal> suiteDataGoals() {
    return {
        {"db.demo_data_load.sqlite", "s", "<=", 2.0,
         [](const auto& t) { return bench::seconds(t, "demoDataLoad/backend:0/iterations:3"); }},
        {"db.demo_data_load.postgres", "s", "<=", 5.0,
         [](const auto& t) { return bench::seconds(t, "demoDataLoad/backend:1/iterations:3"); }},
        {"db.generator_1m_products.sqlite", "s", "<=", 60.0,
         [](const auto& t) { return bench::seconds(t, "generatedProducts/backend:0/iterations:1"); }},
    };
}
