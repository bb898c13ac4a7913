// Skeletal playback: a 30-bone rig nine levels deep playing three looping
// movements in turn (one with skewed bones), for 1, 10 and 100 armatures,
// next to a plain 2x3 matrix composition over the same bones as the floor.
// Figures: bone updates (tween step and pose composition) per millisecond of
// one core. The loops live in SkeletalLoops.h, shared with the WebAssembly harness.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "GoalReporter.h"
#include "SkeletalLoops.h"
#include "base/Log.h"

namespace {

void BM_Rig(benchmark::State& state) {
    skeletalloop::RigLoop loop(int(state.range(0)));
    double updates = 0;
    for (auto _ : state) updates += loop.step();
    benchmark::DoNotOptimize(loop.front()->bones.back()->transform);
    state.counters["bone_updates_per_ms"] = benchmark::Counter(updates / 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Rig)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_PlainMatrices(benchmark::State& state) {
    const double updates = skeletalloop::runPlainMatrices(
        int(state.range(0)), [&] { return state.KeepRunning(); },
        [](const skeletalloop::PlainMatrix* world) { benchmark::DoNotOptimize(world); });
    state.counters["bone_updates_per_ms"] = benchmark::Counter(updates / 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainMatrices)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    stage::setMinLogLevel(stage::LogLevel::kWarning);
    std::vector<benchgoal::Goal> goals;
    for (const char* n : {"1", "10", "100"}) {
        goals.push_back({std::string("BM_Rig/") + n, "bone_updates_per_ms", 1, 0.75, "bone updates/ms",
                         std::string("BM_PlainMatrices/") + n});
    }
    for (const char* n : {"1", "10", "100"}) {
        goals.push_back({std::string("BM_PlainMatrices/") + n, "bone_updates_per_ms", 1, 0, "bone updates/ms (floor)"});
    }
    return benchgoal::runWithGoals(argc, argv, goals);
}
