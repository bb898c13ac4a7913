// CSV parsing throughput, typed and untyped, next to a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "Data/ACSVParser.h"
#include "GoalReporter.h"
#include "base/Log.h"

namespace {

// A few MB of table: header, type row, then rows of mixed typed cells, some
// quoted with separators and doubled quotes inside.
const std::string& table(bool typed) {
    // Both texts are built once, on the first call, and share one body, so the typed and untyped
    // runs differ in input only by the type row.
    static const std::array<std::string, 2> texts = [] {
        std::string header = "id,name,score,ratio,count,alive,note\n";
        std::string types = "int,string,float,double,uint,boo,string\n";
        std::string body;
        for (int i = 0; body.size() < 4u * 1024 * 1024; ++i) {
            // Row 1 reads: 1,name_7,1.25,0.001000,13,1,"a note, ""quoted"" 1" and ends in CRLF,
            // while the two heading rows end in a bare LF.
            body += std::to_string(i) + ",name_" + std::to_string(i * 7 % 1000) + "," + std::to_string(i % 500) +
                    ".25," + std::to_string(i * 0.001) + "," + std::to_string(i * 13u) + "," + std::to_string(i & 1) +
                    ",\"a note, \"\"quoted\"\" " + std::to_string(i % 97) + "\"\r\n";
        }
        return std::array<std::string, 2>{header + body, header + types + body};
    }();
    return texts[typed ? 1 : 0];
}

void BM_CopyBytes(benchmark::State& state) {
    // Fetched ahead of the loop, so building the table is not timed.
    const std::string& text = table(true);
    std::vector<char> out(text.size());
    for (auto _ : state) {
        std::memcpy(out.data(), text.data(), text.size());
        // These two calls keep the compiler from dropping a copy whose result nobody reads.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CopyBytes)->Unit(benchmark::kMillisecond);

void parse(benchmark::State& state, bool typed) {
    const std::string& text = table(typed);
    for (auto _ : state) {
        // A new parser for each pass: its construction and destruction count in the time.
        acsvparser::ACSVParser parser;
        parser.SetHeaderRow(0);
        if (typed) parser.SetTypeRow(1);
        // An error ends the run, and GoalReporter skips failed runs, so that benchmark's goal line
        // is not printed.
        if (!parser.ParseString(text, acsvparser::Utf8)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(parser.GetRowCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ParseUntyped(benchmark::State& state) { parse(state, false); }
BENCHMARK(BM_ParseUntyped)->Unit(benchmark::kMillisecond);

void BM_ParseTyped(benchmark::State& state) { parse(state, true); }
BENCHMARK(BM_ParseTyped)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    stage::setMinLogLevel(stage::LogLevel::kWarning);
    // Names must match the registered benchmarks, or their goal lines are silently left out. The
    // factor 1e-6 turns bytes into MB: 520,000,000 bytes per second prints as 520.0 and meets the
    // goal of 500.
    return benchgoal::runWithGoals(argc, argv,
                                   {{"BM_ParseUntyped", "bytes_per_second", 1e-6, 500, "MB/s untyped"},
                                    {"BM_ParseTyped", "bytes_per_second", 1e-6, 250, "MB/s typed"}});
}
