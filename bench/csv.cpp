// CSV parsing throughput, typed and untyped, at sizes from 64 kB to 64 MB,
// beside a plain memchr scan of the same text for its line ends: the floor
// of any parser that must look at every byte.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Data/ACSVParser.h"
#include "GoalReporter.h"
#include "base/Log.h"

namespace {

constexpr int64_t kSmallest = 64 << 10;
constexpr int64_t kLargest = 64 << 20;

// A table of about `bytes` bytes (whole lines): header, type row when typed,
// then rows of mixed typed cells, some quoted with separators and doubled
// quotes inside.
const std::string& table(int64_t bytes, bool typed) {
    static std::map<std::pair<int64_t, bool>, std::string> texts;
    std::string& text = texts[{bytes, typed}];
    if (!text.empty()) return text;
    text = "id,name,score,ratio,count,alive,note\n";
    if (typed) text += "int,string,float,double,uint,boo,string\n";
    for (int i = 0;; ++i) {
        const std::string line = std::to_string(i) + ",name_" + std::to_string(i * 7 % 1000) + "," +
                                 std::to_string(i % 500) + ".25," + std::to_string(i * 0.001) + "," +
                                 std::to_string(i * 13u) + "," + std::to_string(i & 1) + ",\"a note, \"\"quoted\"\" " +
                                 std::to_string(i % 97) + "\"\r\n";
        if (int64_t(text.size() + line.size()) > bytes) break;
        text += line;
    }
    return text;
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int64_t bytes = kSmallest; bytes <= kLargest; bytes *= 4) b->Arg(bytes);
}

void BM_MemchrScan(benchmark::State& state) {
    const std::string& text = table(state.range(0), true);
    for (auto _ : state) {
        size_t lines = 0;
        for (const char* p = text.data();
             (p = static_cast<const char*>(std::memchr(p, '\n', size_t(text.data() + text.size() - p)))); ++p)
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_MemchrScan)->Apply(sizes)->Unit(benchmark::kMillisecond);

// One parser parses the text again and again: each parse replaces the rows
// and reuses the buffers of the one before.
void parse(benchmark::State& state, bool typed) {
    const std::string& text = table(state.range(0), typed);
    acsvparser::ACSVParser parser;
    parser.SetHeaderRow(0);
    if (typed) parser.SetTypeRow(1);
    for (auto _ : state) {
        if (!parser.ParseString(text, acsvparser::Utf8)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(parser.GetRowCount());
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
