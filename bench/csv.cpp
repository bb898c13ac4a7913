// CSV parsing throughput, typed and untyped, at sizes from 64 kB to 64 MB,
// beside a plain memchr scan of the same text for its line ends: the floor
// of any parser that must look at every byte. The loops live in CsvLoops.h,
// shared with the WebAssembly harness.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CsvLoops.h"
#include "GoalReporter.h"
#include "base/Log.h"

namespace {

using csvloop::kLargest;
using csvloop::kSmallest;
using csvloop::table;

void sizes(benchmark::internal::Benchmark* b) {
    for (int64_t bytes = kSmallest; bytes <= kLargest; bytes *= 4) b->Arg(bytes);
}

void BM_MemchrScan(benchmark::State& state) {
    const std::string& text = table(state.range(0), true);
    for (auto _ : state) benchmark::DoNotOptimize(csvloop::memchrLines(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_MemchrScan)->Apply(sizes)->Unit(benchmark::kMillisecond);

void parse(benchmark::State& state, bool typed) {
    const std::string& text = table(state.range(0), typed);
    csvloop::ParseLoop loop(typed);
    for (auto _ : state) {
        if (!loop.parse(text)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(loop.rows());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_ParseUntyped(benchmark::State& state) { parse(state, false); }
BENCHMARK(BM_ParseUntyped)->Apply(sizes)->Unit(benchmark::kMillisecond);

void BM_ParseTyped(benchmark::State& state) { parse(state, true); }
BENCHMARK(BM_ParseTyped)->Apply(sizes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    stage::setMinLogLevel(stage::LogLevel::kWarning);
    std::vector<benchgoal::Goal> goals;
    for (int64_t bytes = kSmallest; bytes <= kLargest; bytes *= 4) {
        const std::string size = std::to_string(bytes);
        // The goals hold at every size: the figure stays flat up to 64 MB.
        goals.push_back({"BM_MemchrScan/" + size, "bytes_per_second", 1e-6, 0, "MB/s memchr floor"});
        goals.push_back({"BM_ParseUntyped/" + size, "bytes_per_second", 1e-6, 1000, "MB/s untyped"});
        goals.push_back({"BM_ParseTyped/" + size, "bytes_per_second", 1e-6, 500, "MB/s typed"});
    }
    return benchgoal::runWithGoals(argc, argv, goals);
}
