#pragma once

#include "goals.h"

#include <functional>
#include <string>

namespace zavro::bench {

// One run of a reference or of the figure measured against it, in seconds.
using TimedRun = std::function<double()>;

// A figure set against a reference measured in the same process, the two
// interleaved (reference, figure, reference, figure, ...), so that whatever
// the machine is doing weighs on both alike.
struct PairedRatio {
    double median = 0;    // median of the pairs' figure / reference
    double lowest = 0;    // lowest and highest pair
    double highest = 0;
    double referenceSeconds = 0;  // medians of the runs themselves
    double figureSeconds = 0;
};

inline constexpr int kPairs = 7;

// Runs one unmeasured pair (caches, prepared statements), then `pairs` measured ones.
PairedRatio measurePairs(const TimedRun& reference, const TimedRun& figure, int pairs = kPairs);

// A benchmark of one iteration that measures its pairs itself and keeps them
// in its counters ("<name>/.../iterations:1/manual_time").
void pairedBenchmark(benchmark::internal::Benchmark* benchmark);
void reportPairs(benchmark::State& state, const PairedRatio& pairs);
// The full name of such a benchmark run with one argument (the back-end).
std::string pairedName(const std::string& benchmark, int argument);

// A goal on a paired benchmark's median ratio: `reference` names what the
// figure is a multiple of. A rate goal (rows/s) compares reference time /
// figure time instead. The line also shows the lowest and highest pair and
// both medians in milliseconds.
enum class RatioOf { Time, Rate };
Goal pairedGoal(std::string name, std::string benchmark, std::string reference, std::string op, double bound,
                RatioOf kind = RatioOf::Time);

}  // namespace zavro::bench
