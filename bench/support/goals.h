#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zavro::bench {

// What one benchmark measured: seconds per iteration and its counters.
struct Measurement {
    double seconds = 0;
    std::map<std::string, double> counters;
};
using Measurements = std::map<std::string, Measurement>;

// One performance goal: a figure computed from the measured benchmarks (by
// full name) and the bound it must keep.
struct Goal {
    std::string name;        // area.name, e.g. db.first_rows_ratio.sqlite
    std::string unit;
    std::string op;          // "<=" or ">="
    double bound;
    std::function<double(const Measurements&)> figure;
    // What the line shows after the figure (empty: nothing), e.g. the spread of a ratio's pairs.
    std::function<std::string(const Measurements&)> detail = {};
};

// Runs the registered benchmarks, then prints one summary line per goal
// (`bench <name>: <figure> <unit> [<detail>] (goal <op> <bound>) ok|short`) on standard
// output and into the file named by ZAVRO_BENCH_SUMMARY. Only goals whose
// names start with ZAVRO_BENCH_PREFIX are told, and goals whose benchmarks did
// not run (filtered out) are left out.
int runWithGoals(int argc, char** argv, const std::vector<Goal>& goals);

// Seconds per iteration of a benchmark, and one of its counters; both throw
// std::out_of_range when the benchmark did not run.
double seconds(const Measurements& measurements, const std::string& name);
double counter(const Measurements& measurements, const std::string& name, const std::string& counterName);

}  // namespace zavro::bench
