#pragma once

// The particle benchmark's loops, shared by the native benchmark
// (bench_particles) and the WebAssembly harness (bench/harness): gravity
// systems stepping and filling their quads with births and deaths every
// frame, and the plain structure-of-arrays loop doing the same kind of work
// that is their floor.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "scene/ParticleSystemQuad.h"

namespace particleloop {

inline constexpr float kStep = 1.0f / 60;
inline constexpr unsigned kPerSystem = 10000;  // systems hold at most this many

// A gravity emitter that keeps its pool nearly full: lives of 0.5..1.5 s and
// an emission rate that replaces the dead, so some are born and some die
// in every frame.
inline stage::ParticleSystemQuad* makeSystem(unsigned count, bool spinning) {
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

// `total` particles in systems of at most kPerSystem; step() moves them one
// frame, fills their quads and gives the particles handled.
class SystemsLoop {
public:
    SystemsLoop(unsigned total, bool spinning) {
        for (unsigned made = 0; made < total; made += kPerSystem)
            systems_.push_back(makeSystem(std::min(kPerSystem, total - made), spinning));
    }
    ~SystemsLoop() {
        for (stage::ParticleSystemQuad* system : systems_) system->release();
    }
    SystemsLoop(const SystemsLoop&) = delete;
    SystemsLoop& operator=(const SystemsLoop&) = delete;

    // `sink` sees each system's quads, so that filling them is not optimised away.
    template <typename Sink>
    double step(Sink&& sink) {
        const stage::AffineTransform world = stage::AffineTransform::identity();
        double handled = 0;
        for (stage::ParticleSystemQuad* system : systems_) {
            system->update(kStep);
            system->updateQuads(world);
            handled += system->getParticleCount();
            sink(system->getQuadBatch().getQuads());
        }
        return handled;
    }

private:
    std::vector<stage::ParticleSystemQuad*> systems_;
};

// The floor: the same motion, ageing, rebirth in place and one unrotated
// quad per particle, as plain arrays and nothing else. Steps `n` particles
// while `more()` holds, handing the quads to `sink` after each step; gives the
// particles handled. The arrays are locals of one function, so the compiler
// sees that they do not overlap, as a plain loop would.
template <typename More, typename Sink>
double runPlainArrays(size_t n, More&& more, Sink&& sink) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<float> x(n), y(n), vx(n), vy(n), life(n), size(n), deltaSize(n), r(n), g(n), b(n), a(n), da(n);
    for (size_t i = 0; i < n; ++i) life[i] = 0.5f + unit(random);
    std::vector<stage::Quad> quads(n);
    double handled = 0;
    while (more()) {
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
        sink(quads.data());
        handled += double(n);
    }
    return handled;
}

}  // namespace particleloop
