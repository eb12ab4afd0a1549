#include "paired_ratio.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace zavro::bench {

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

PairedRatio measurePairs(const TimedRun& reference, const TimedRun& figure, int pairs) {
    reference();
    figure();
    std::vector<double> references, figures, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        references.push_back(reference());
        figures.push_back(figure());
        ratios.push_back(figures.back() / references.back());
    }
    return {.median = median(ratios),
            .lowest = *std::min_element(ratios.begin(), ratios.end()),
            .highest = *std::max_element(ratios.begin(), ratios.end()),
            .referenceSeconds = median(references),
            .figureSeconds = median(figures)};
}

void pairedBenchmark(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void reportPairs(benchmark::State& state, const PairedRatio& pairs) {
    state.SetIterationTime(pairs.figureSeconds);
    state.counters["ratio"] = pairs.median;
    state.counters["ratio_lowest"] = pairs.lowest;
    state.counters["ratio_highest"] = pairs.highest;
    state.counters["reference_ms"] = pairs.referenceSeconds * 1000;
    state.counters["figure_ms"] = pairs.figureSeconds * 1000;
}

std::string pairedName(const std::string& benchmark, int argument) {
    return benchmark + "/" + std::to_string(argument) + "/iterations:1/manual_time";
}

Goal pairedGoal(std::string name, std::string benchmark, std::string reference, std::string op, double bound,
                RatioOf kind) {
    const auto ratios = [benchmark, kind](const Measurements& t) {
        const double median = counter(t, benchmark, "ratio");
        const double lowest = counter(t, benchmark, "ratio_lowest");
        const double highest = counter(t, benchmark, "ratio_highest");
        if (kind == RatioOf::Rate)
            return std::array<double, 3>{1 / median, 1 / highest, 1 / lowest};
        return std::array<double, 3>{median, lowest, highest};
    };
    Goal goal{std::move(name), "x " + std::move(reference), std::move(op), bound,
              [ratios](const Measurements& t) { return ratios(t)[0]; }};
    goal.detail = [ratios, benchmark](const Measurements& t) {
        const auto [median, lowest, highest] = ratios(t);
        char text[160];
        std::snprintf(text, sizeof text, "[pairs %.3g..%.3g; %.4g ms against %.4g ms]", lowest, highest,
                      counter(t, benchmark, "figure_ms"), counter(t, benchmark, "reference_ms"));
        return std::string(text);
    };
    return goal;
}

}  // namespace zavro::bench
