#include "goals.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace zavro::bench {

namespace {

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type == Run::RT_Aggregate)
                continue;
            Measurement& measurement = measurements[run.benchmark_name()];
            measurement.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, value] : run.counters)
                measurement.counters[name] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    Measurements measurements;
};

}  // namespace

double seconds(const Measurements& measurements, const std::string& name) { return measurements.at(name).seconds; }

double counter(const Measurements& measurements, const std::string& name, const std::string& counterName) {
    return measurements.at(name).counters.at(counterName);
}

int runWithGoals(int argc, char** argv, const std::vector<Goal>& goals) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const char* summaryPath = std::getenv("ZAVRO_BENCH_SUMMARY");
    const std::string prefix = std::getenv("ZAVRO_BENCH_PREFIX") ? std::getenv("ZAVRO_BENCH_PREFIX") : "";
    FILE* summary = summaryPath ? std::fopen(summaryPath, "a") : nullptr;
    for (const Goal& goal : goals) {
        if (goal.name.rfind(prefix, 0) != 0)
            continue;
        double figure = 0;
        std::string detail;
        try {
            figure = goal.figure(reporter.measurements);
            if (goal.detail)
                detail = " " + goal.detail(reporter.measurements);
        } catch (const std::out_of_range&) {
            continue;
        }
        const bool ok = goal.op == "<=" ? figure <= goal.bound : figure >= goal.bound;
        char line[512];
        std::snprintf(line, sizeof line, "bench %s: %.3g %s%s (goal %s %g) %s\n", goal.name.c_str(), figure,
                      goal.unit.c_str(), detail.c_str(), goal.op.c_str(), goal.bound, ok ? "ok" : "short");
        std::fputs(line, stdout);
        if (summary)
            std::fputs(line, summary);
    }
    if (summary)
        std::fclose(summary);
    return 0;
}

}  // namespace zavro::bench
