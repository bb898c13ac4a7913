// The skeletal, particle and CSV benchmarks' loops timed without Google
// Benchmark, so that the same loops run natively and compiled to WebAssembly
// (node): each case is stepped until a time budget is spent and printed as
// "name  figure unit", one line each. scripts/bench-web.sh runs both builds in
// turn and prints them side by side.
//
// Usage: loop_harness [budget-seconds] [name-prefix]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "CsvLoops.h"
#include "ParticleLoops.h"
#include "SkeletalLoops.h"
#include "base/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

// What every case feeds its results into, printed at the end so that no loop
// is optimised away.
volatile uint64_t gSink = 0;

struct Runner {
    double budget;       // seconds per case
    const char* prefix;  // only cases whose name starts with it

    // Steps `step` (which gives the work done) until the budget is spent,
    // after untimed warm-up steps (at least three, for a quarter of the
    // budget: a WebAssembly engine first runs a function from its quick
    // compiler and swaps in the optimised code a little later, which the
    // figure must not include); prints the work per millisecond times `scale`.
    void run(const std::string& name, const char* unit, double scale, const std::function<double()>& step) const {
        if (std::strncmp(name.c_str(), prefix, std::strlen(prefix)) != 0) return;
        const Clock::time_point warm = Clock::now();
        for (int i = 0; i < 3 || std::chrono::duration<double>(Clock::now() - warm).count() < budget / 4; ++i) step();
        double work = 0;
        const Clock::time_point start = Clock::now();
        double elapsed = 0;
        do {
            work += step();
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        } while (elapsed < budget);
        print(name, unit, work / (elapsed * 1000) * scale);
    }

    // For a loop that runs itself while the function it is given returns
    // true (the floors): `body(more)` gives the work done. Two untimed
    // warm-up steps; the clock starts as the third begins.
    template <typename Body>
    void runWhile(const std::string& name, const char* unit, double scale, Body&& body) const {
        if (std::strncmp(name.c_str(), prefix, std::strlen(prefix)) != 0) return;
        int warm = 3;
        int timed = 0;  // steps begun since the clock started
        Clock::time_point start;
        double elapsed = 0;
        const double total = body([&] {
            if (warm > 0 && --warm == 0) start = Clock::now();
            if (warm > 0) return true;
            elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            if (timed > 0 && elapsed >= budget) return false;
            ++timed;
            return true;
        });
        // Every step does the same work: the timed ones' share of the total.
        print(name, unit, total / (timed + 2) * timed / (elapsed * 1000) * scale);
    }

    static void print(const std::string& name, const char* unit, double figure) {
        std::printf("%-28s %14.1f %s\n", name.c_str(), figure, unit);
        std::fflush(stdout);
    }
};

void skeletal(const Runner& runner) {
    for (int count : {1, 10, 100}) {
        skeletalloop::RigLoop rig(count);
        runner.run("Rig/" + std::to_string(count), "bone updates/ms", 1, [&] {
            const double done = rig.step();
            gSink = gSink + uint64_t(rig.front()->bones.back()->transform.tx);
            return done;
        });
        runner.runWhile("PlainMatrices/" + std::to_string(count), "bone updates/ms", 1, [&](auto&& more) {
            return skeletalloop::runPlainMatrices(count, more, [&](const skeletalloop::PlainMatrix* world) {
                gSink = gSink + uint64_t(world[count * skeletalloop::kBones - 1].tx);
            });
        });
    }
}

void particles(const Runner& runner) {
    const auto sink = [](const stage::Quad* quads) {
        if (quads) gSink = gSink + uint64_t(quads[0].bl.color.a);
    };
    for (unsigned count : {1000u, 10000u, 100000u}) {
        particleloop::SystemsLoop systems(count, false);
        runner.run("Particles/" + std::to_string(count), "particles/ms", 1, [&] { return systems.step(sink); });
        runner.runWhile("PlainArrays/" + std::to_string(count), "particles/ms", 1,
                        [&](auto&& more) { return particleloop::runPlainArrays(count, more, sink); });
    }
    particleloop::SystemsLoop spinning(10000, true);
    runner.run("ParticlesSpinning/10000", "particles/ms", 1, [&] { return spinning.step(sink); });
}

void csv(const Runner& runner) {
    for (int64_t bytes = csvloop::kSmallest; bytes <= csvloop::kLargest; bytes *= 4) {
        const std::string size = std::to_string(bytes);
        // Work in bytes; bytes per millisecond / 1000 is MB/s.
        const std::string& typedText = csvloop::table(bytes, true);
        runner.run("MemchrScan/" + size, "MB/s", 1e-3, [&] {
            gSink = gSink + csvloop::memchrLines(typedText);
            return double(typedText.size());
        });
        const std::string& untypedText = csvloop::table(bytes, false);
        csvloop::ParseLoop untyped(false);
        runner.run("ParseUntyped/" + size, "MB/s", 1e-3, [&] {
            if (!untyped.parse(untypedText)) std::abort();
            gSink = gSink + untyped.rows();
            return double(untypedText.size());
        });
        csvloop::ParseLoop typed(true);
        runner.run("ParseTyped/" + size, "MB/s", 1e-3, [&] {
            if (!typed.parse(typedText)) std::abort();
            gSink = gSink + typed.rows();
            return double(typedText.size());
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    stage::setMinLogLevel(stage::LogLevel::kWarning);
    Runner runner{argc > 1 ? std::atof(argv[1]) : 0.2, argc > 2 ? argv[2] : ""};
    if (!(runner.budget > 0)) runner.budget = 0.2;
    skeletal(runner);
    particles(runner);
    csv(runner);
    std::printf("checksum %llu\n", static_cast<unsigned long long>(gSink));
    return 0;
}
