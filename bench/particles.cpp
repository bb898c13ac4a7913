// Particle systems stepping and filling their quads, with births and deaths
// every frame, next to a plain structure-of-arrays loop doing the same kind of
// work as the floor. Figures: particles handled per millisecond of one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "GoalReporter.h"
#include "base/Log.h"
#include "scene/ParticleSystemQuad.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr unsigned kPerSystem = 10000;  // systems hold at most this many

// A gravity emitter that keeps its pool nearly full: lives of 0.5..1.5 s and
// an emission rate that replaces the dead, so some are born and some die
// in every frame.
stage::ParticleSystemQuad* makeSystem(unsigned count, bool spinning) {
    stage::ParticleSystemQuad* system = stage::ParticleSystemQuad::createWithTotalParticles(count);
    system->retain();
    stage::EmitterConfig& c = system->getConfig();
    c.mode = stage::EmitterConfig::Mode::kGravity;
    c.life = 1.0f;
    c.lifeVar = 0.5f;
    c.angle = 90;
    c.angleVar = 40;
    c.speed = 120;
    c.speedVar = 30;
    c.gravity = stage::Point(0, -200);
    c.radialAccel = 10;
    c.tangentialAccel = 5;
    c.startSize = 12;
    c.startSizeVar = 4;
    c.endSize = 2;
    c.startColor = {1, 0.8f, 0.2f, 1};
    c.startColorVar = {0, 0.2f, 0.2f, 0};
    c.endColor = {1, 0.2f, 0, 0};
    c.sourcePositionVar = stage::Point(20, 4);
    if (spinning) {
        c.startSpin = 0;
        c.endSpin = 360;
        c.endSpinVar = 90;
    }
    c.emissionRate = float(count) / c.life;
    system->setRandomSeed(count);
    // Past the first lives, so the pool is in its steady state.
    for (int i = 0; i < 150; ++i) system->update(kStep);
    return system;
}

void particles(benchmark::State& state, bool spinning) {
    const unsigned total = unsigned(state.range(0));
    std::vector<stage::ParticleSystemQuad*> systems;
    for (unsigned made = 0; made < total; made += kPerSystem)
        systems.push_back(makeSystem(std::min(kPerSystem, total - made), spinning));
    const stage::AffineTransform world = stage::AffineTransform::identity();
    double handled = 0;
    for (auto _ : state) {
        for (stage::ParticleSystemQuad* system : systems) {
            system->update(kStep);
            system->updateQuads(world);
            handled += system->getParticleCount();
            benchmark::DoNotOptimize(system->getQuadBatch().getQuads());
        }
    }
    state.counters["particles_per_ms"] = benchmark::Counter(handled / 1000, benchmark::Counter::kIsRate);
    for (stage::ParticleSystemQuad* system : systems) system->release();
}

void BM_Particles(benchmark::State& state) { particles(state, false); }
BENCHMARK(BM_Particles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ParticlesSpinning(benchmark::State& state) { particles(state, true); }
BENCHMARK(BM_ParticlesSpinning)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor: the same motion, ageing, rebirth in place and one unrotated
// quad per particle, as plain arrays and nothing else.
void BM_PlainArrays(benchmark::State& state) {
    const size_t n = size_t(state.range(0));
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<float> x(n), y(n), vx(n), vy(n), life(n), size(n), deltaSize(n), r(n), g(n), b(n), a(n), da(n);
    for (size_t i = 0; i < n; ++i) life[i] = 0.5f + unit(random);
    std::vector<stage::Quad> quads(n);
    double handled = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < n; ++i) {
            life[i] -= kStep;
            if (life[i] <= 0) {
                x[i] = y[i] = 0;
                vx[i] = 60 * (unit(random) - 0.5f);
                vy[i] = 120;
                life[i] = 0.5f + unit(random);
                size[i] = 12;
                deltaSize[i] = -10 / life[i];
                r[i] = 1, g[i] = 0.8f, b[i] = 0.2f, a[i] = 1, da[i] = -1 / life[i];
            }
        }
        for (size_t i = 0; i < n; ++i) {
            vy[i] -= 200 * kStep;
            x[i] += vx[i] * kStep;
            y[i] += vy[i] * kStep;
            size[i] = std::max(0.0f, size[i] + deltaSize[i] * kStep);
            a[i] += da[i] * kStep;
        }
        for (size_t i = 0; i < n; ++i) {
            const float h = size[i] / 2;
            const float alpha = std::clamp(a[i], 0.0f, 1.0f);
            const stage::Color4B c{uint8_t(r[i] * alpha * 255 + 0.5f), uint8_t(g[i] * alpha * 255 + 0.5f),
                                   uint8_t(b[i] * alpha * 255 + 0.5f), uint8_t(alpha * 255 + 0.5f)};
            stage::Quad& q = quads[i];
            q.bl = {x[i] - h, y[i] - h, c, 0, 1};
            q.br = {x[i] + h, y[i] - h, c, 1, 1};
            q.tl = {x[i] - h, y[i] + h, c, 0, 0};
            q.tr = {x[i] + h, y[i] + h, c, 1, 0};
        }
        benchmark::DoNotOptimize(quads.data());
        handled += double(n);
    }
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
