#pragma once

// Prints each benchmark's usual line, then one line per goal: the figure (the
// median of the repetitions, 3 unless --benchmark_repetitions says otherwise),
// its goal and "met" or "MISSED". A goal may be a share of another
// benchmark's figure (a floor measured in the same run).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace benchgoal {

struct Goal {
    std::string benchmark;        // function name and arguments, as in "BM_Rig/10"
    std::string counter;          // a user counter, or "bytes_per_second"
    double scale;                 // printed figure = counter value * scale
    double atLeast;               // goal for the printed figure; 0: a reference, no goal
    std::string what;             // what the figure counts, with its unit
    std::string relativeTo = {};  // a benchmark of the same counter: the figure is this share of its
};

class GoalReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    GoalReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name =
                run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            for (const auto& counter : run.counters) {
                Figure& figure = figures[name + " " + counter.first];
                if (median) {
                    figure.median = counter.second.value;
                    figure.hasMedian = true;
                } else {
                    figure.single = counter.second.value;
                    figure.hasSingle = true;
                }
            }
        }
    }

    // False when a figure is missing (its benchmark was filtered out or failed).
    bool figure(const std::string& benchmark, const std::string& counter, double& out) const {
        auto it = figures.find(benchmark + " " + counter);
        if (it == figures.end()) return false;
        out = it->second.hasMedian ? it->second.median : it->second.single;
        return it->second.hasMedian || it->second.hasSingle;
    }

private:
    struct Figure {
        double median = 0, single = 0;
        bool hasMedian = false, hasSingle = false;
    };
    std::map<std::string, Figure> figures;
};

// Runs the benchmarks (3 repetitions, aggregates only, unless the arguments
// say otherwise), prints the goals and answers 0.
inline int runWithGoals(int argc, char** argv, const std::vector<Goal>& goals) {
    std::vector<char*> args(argv, argv + argc);
    bool repetitions = false;
    for (int i = 1; i < argc; ++i) repetitions |= std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    static char kRepetitions[] = "--benchmark_repetitions=3";
    static char kAggregates[] = "--benchmark_report_aggregates_only=true";
    if (!repetitions) {
        args.push_back(kRepetitions);
        args.push_back(kAggregates);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\ngoals (medians):\n");
    for (const Goal& goal : goals) {
        double value = 0;
        if (!reporter.figure(goal.benchmark, goal.counter, value)) continue;
        value *= goal.scale;
        if (!goal.relativeTo.empty()) {
            double floor = 0;
            if (!reporter.figure(goal.relativeTo, goal.counter, floor) || floor <= 0) continue;
            const double share = value / (floor * goal.scale);
            std::printf("  %-28s %12.1f %-26s %.2f of %s, goal >= %.2f %s\n", goal.benchmark.c_str(), value,
                        goal.what.c_str(), share, goal.relativeTo.c_str(), goal.atLeast,
                        share >= goal.atLeast ? "met" : "MISSED");
        } else if (goal.atLeast > 0) {
            std::printf("  %-28s %12.1f %-26s goal >= %-8.0f %s\n", goal.benchmark.c_str(), value, goal.what.c_str(),
                        goal.atLeast, value >= goal.atLeast ? "met" : "MISSED");
        } else {
            std::printf("  %-28s %12.1f %-26s reference\n", goal.benchmark.c_str(), value, goal.what.c_str());
        }
    }
    return 0;
}

}  // namespace benchgoal
