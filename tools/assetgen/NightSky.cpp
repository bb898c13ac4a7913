#include "NightSky.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Shapes.h"

namespace assetgen {
namespace {

// A fixed-seed generator for the scattered specks, so the picture never changes.
class Speckles {
public:
    explicit Speckles(uint64_t seed) : state_(seed) {}
    float next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ULL << 24);
    }

private:
    uint64_t state_;
};

}  // namespace

NightSky splashSky() {
    NightSky sky;
    sky.top = hexColour(0x120C33);
    sky.middle = hexColour(0x2A1660);
    sky.bottom = hexColour(0x0A0820);
    return sky;
}

void paintNightSky(Canvas& canvas, const NightSky& sky) {
    const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    canvas.fill([](float, float) { return -1.0f; },
                [=](float, float y) {
                    float t = y / h;
                    return t < 0.55f ? mixColour(sky.top, sky.middle, t / 0.55f)
                                     : mixColour(sky.middle, sky.bottom, (t - 0.55f) / 0.45f);
                });
    const float gx = w * sky.glowX, gy = h * sky.glowY, reach = w * sky.glowRadius;
    canvas.fill(shapes::circle(gx, gy, reach), [=](float x, float y) {
        float d = std::sqrt((x - gx) * (x - gx) + (y - gy) * (y - gy)) / reach;
        return hexColour(0x7B5CFF, sky.glowAlpha * std::pow(std::max(0.0f, 1 - d), 2.0f));
    });
    // Specks keep their size in pixels of a 480-wide picture, so a larger canvas is
    // the same sky, not a sky of larger stars.
    const float unit = w / 480;
    const int count = static_cast<int>(sky.stars * (w * h) / (480.0f * 800.0f));
    Speckles random(sky.seed);
    for (int i = 0; i < count; ++i) {
        float x = random.next() * w, y = random.next() * h;
        float r = (0.6f + random.next() * 1.3f) * unit, a = (0.25f + random.next() * 0.55f) * sky.starAlpha;
        canvas.fill(shapes::circle(x, y, r), Colour{0.85f, 0.85f, 1.0f, a});
    }
}

}  // namespace assetgen
