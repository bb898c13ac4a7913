// Particle systems stepping and filling their quads, with births and deaths
// every frame, next to a plain structure-of-arrays loop doing the same kind of
// work as the floor. Figures: particles handled per millisecond of one core.
// The loops live in ParticleLoops.h, shared with the WebAssembly harness.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "GoalReporter.h"
#include "ParticleLoops.h"
#include "base/Log.h"

namespace {

void particles(benchmark::State& state, bool spinning) {
    particleloop::SystemsLoop loop(unsigned(state.range(0)), spinning);
    double handled = 0;
    for (auto _ : state) handled += loop.step([](const stage::Quad* quads) { benchmark::DoNotOptimize(quads); });
    state.counters["particles_per_ms"] = benchmark::Counter(handled / 1000, benchmark::Counter::kIsRate);
}

void BM_Particles(benchmark::State& state) { particles(state, false); }
BENCHMARK(BM_Particles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ParticlesSpinning(benchmark::State& state) { particles(state, true); }
BENCHMARK(BM_ParticlesSpinning)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PlainArrays(benchmark::State& state) {
    const double handled = particleloop::runPlainArrays(
        size_t(state.range(0)), [&] { return state.KeepRunning(); },
        [](const stage::Quad* quads) { benchmark::DoNotOptimize(quads); });
    state.counters["particles_per_ms"] = benchmark::Counter(handled / 1000, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainArrays)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    stage::setMinLogLevel(stage::LogLevel::kWarning);
    std::vector<benchgoal::Goal> goals;
    for (const char* n : {"1000", "10000", "100000"}) {
        goals.push_back({std::string("BM_Particles/") + n, "particles_per_ms", 1, 0.9, "particles/ms",
                         std::string("BM_PlainArrays/") + n});
    }
    goals.push_back(
        {"BM_ParticlesSpinning/10000", "particles_per_ms", 1, 0.5, "particles/ms, spinning", "BM_PlainArrays/10000"});
    for (const char* n : {"1000", "10000", "100000"}) {
        goals.push_back({std::string("BM_PlainArrays/") + n, "particles_per_ms", 1, 0, "particles/ms (floor)"});
    }
    return benchgoal::runWithGoals(argc, argv, goals);
}
