#include "PlayPictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Canvas.h"
#include "NightSky.h"
#include "PictureFiles.h"
#include "Shapes.h"

namespace assetgen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRingSide = 320;
constexpr float kRingRate = 0.86f;  // inner radius over outer radius, as the hit test has it
constexpr int kBackdropWidth = 540, kBackdropHeight = 960;
constexpr int kBackdropQuality = 92;
// The dense backdrop's pixels are half the size, and so are its artefacts: it
// keeps the same look at a lower quality, for a third fewer bytes.
constexpr int kDenseBackdropQuality = 80;
// The backdrop as the play screen draws it on a 480 x 800 window, reaching past each
// edge by twice the shake's reach (10 units): the file holds no texel no pixel shows.
constexpr int kBackdropDrawnWidth = 500, kBackdropDrawnHeight = 820;

Colour grey(float v) { return {v, v, v, 1}; }

// Soft light for a round body: 1 where the light falls, lower towards the lower right.
float sphereLight(float dx, float dy, float radius) {
    float nx = dx / radius, ny = dy / radius;
    float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
    // Light from the upper left and in front.
    float diffuse = std::max(0.0f, -0.45f * nx - 0.55f * ny + 0.70f * nz);
    return diffuse;
}

}  // namespace

Shape ringShape(float cx, float cy, float outer, float inner, float rotation) {
    // The unturned opening runs clockwise from the left (180 degrees on the picture,
    // y down) to the top (270); each ray's inward normal bounds it.
    float a0 = (180 + rotation) * kPi / 180, a1 = (270 + rotation) * kPi / 180;
    float n0x = -std::sin(a0), n0y = std::cos(a0);  // a0 turned a quarter clockwise
    float n1x = std::sin(a1), n1y = -std::cos(a1);  // a1 turned a quarter back
    Shape opening = [=](float x, float y) {
        float px = x - cx, py = y - cy;
        return std::max(-(px * n0x + py * n0y), -(px * n1x + py * n1y));
    };
    return shapes::subtract(shapes::ring(cx, cy, outer, inner), opening);
}

void paintRing(Canvas& canvas, float cx, float cy, float radius, float rotation, const Colour& colour) {
    // The anti-aliased outer edge stays inside the radius; the inner one is centred on it.
    float outer = radius - 0.5f;
    float inner = radius * kRingRate;
    // A faint glow inside the hole, as if the band were lit: too faint to read as solid.
    const float glowReach = radius * 0.16f;
    canvas.fill(shapes::subtract(shapes::circle(cx, cy, inner), shapes::circle(cx, cy, inner - glowReach)),
                [=](float x, float y) {
                    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
                    float s = std::clamp((inner - d) / glowReach, 0.0f, 1.0f);
                    return Colour{colour.r, colour.g, colour.b, 0.16f * (1 - s) * (1 - s)};
                });
    canvas.fill(ringShape(cx, cy, outer, inner, rotation), [=](float x, float y) {
        float px = x - cx, py = y - cy;
        float d = std::sqrt(px * px + py * py);
        float t = std::clamp((d - inner) / (outer - inner), 0.0f, 1.0f);
        // A lit tube: darker at both edges, a bright core, and a thin soft highlight
        // towards the inner edge.
        float body = std::sin(kPi * std::pow(t, 0.85f));
        float gleam = std::exp(-(t - 0.34f) * (t - 0.34f) / (2 * 0.07f * 0.07f));
        // Light from the upper left brightens that side of the ring a little.
        float side = d > 0 ? (-px - py) / (d * std::sqrt(2.0f)) : 0;
        float v = 0.58f + 0.30f * body + 0.06f * side;
        return mixColour(shadeColour(colour, v), Colour{1, 1, 1, 1}, 0.55f * gleam);
    });
}

Bitmap makeRingPicture(float density) {
    Canvas canvas(kRingSide, kRingSide, density);
    paintRing(canvas, kRingSide * 0.5f, kRingSide * 0.5f, kRingSide * 0.5f, 0, Colour{1, 1, 1, 1});
    return canvas.toBitmap();
}

void paintBall(Canvas& canvas, float cx, float cy, float radius, const Colour& colour) {
    canvas.fill(shapes::circle(cx, cy, radius), [=](float x, float y) {
        float v = 0.74f + 0.30f * sphereLight(x - cx, y - cy, radius);
        // A darker rim keeps the disc's edge readable over a light obstacle.
        float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / radius;
        v *= 1 - 0.25f * std::pow(std::clamp(d, 0.0f, 1.0f), 6.0f);
        // A small soft highlight up and to the left.
        float hx = x - (cx - radius * 0.36f), hy = y - (cy - radius * 0.40f);
        float spread = radius * 0.18f;
        float spot = std::exp(-(hx * hx + hy * hy) / (2 * spread * spread));
        return shadeColour(colour, std::min(1.0f, v + 0.35f * spot));
    });
}

void paintStar(Canvas& canvas, float cx, float cy, float s, bool glow) {
    if (glow) {
        float reach = 21.5f * s;
        canvas.fill(shapes::circle(cx, cy, reach), [=](float x, float y) {
            float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / reach;
            return hexColour(0xFFD54A, 0.42f * std::pow(std::max(0.0f, 1 - d), 1.6f));
        });
    }
    const float outer = 18.5f * s, inner = 8.6f * s, rounding = 2.2f * s;
    const float y0 = cy + 1.0f * s;  // a star's ink sits high; this centres it by eye
    canvas.fill(shapes::star(cx, y0, outer + 1.6f * s, inner + 1.2f * s, 5, -90, rounding + 1.0f * s),
                hexColour(0xC85A00));
    const Colour light = hexColour(0xFFE45C);
    const Colour dark = hexColour(0xFFAE1F);
    canvas.fill(shapes::star(cx, y0, outer, inner, 5, -90, rounding), [=](float x, float y) {
        // Facets: each tip is split along its axis into a lit and a shaded half.
        float a = std::atan2(y - y0, x - cx) * 180 / kPi + 90;  // 0 at the top tip, clockwise
        a = std::fmod(a + 720, 72.0f);
        Colour base = a < 36 ? dark : light;
        return shadeColour(base, 1.0f + 0.12f * ((y0 - y) / outer));  // a touch lighter towards the top
    });
    // A small gleam on the upper left facet.
    canvas.fill(shapes::circle(cx - 4.5f * s, y0 - 5.5f * s, 2.0f * s), hexColour(0xFFFFFF, 0.8f));
}

Bitmap makeBallPicture(float density) {
    constexpr int kSide = 48;
    Canvas canvas(kSide, kSide, density);
    paintBall(canvas, kSide * 0.5f, kSide * 0.5f, kSide * 0.5f - 0.5f, Colour{1, 1, 1, 1});
    return canvas.toBitmap();
}

Bitmap makeStarPicture(float density) {
    constexpr int kSide = 44;
    Canvas canvas(kSide, kSide, density);
    paintStar(canvas, kSide * 0.5f, kSide * 0.5f, 1.0f, true);
    return canvas.toBitmap();
}

Bitmap makeBarPicture(float density) {
    constexpr int kWidth = 48, kHeight = 24;
    Canvas canvas(kWidth, kHeight, density);
    const float cx = kWidth * 0.5f, cy = kHeight * 0.5f;
    canvas.fill(shapes::roundedBox(cx, cy, cx - 0.5f, cy - 0.5f, 7.0f), [=](float, float y) {
        // Across the bar: darker edges, a bright core and a thin soft highlight above
        // the middle, the same lit tube as the rings.
        float t = std::clamp(1 - y / kHeight, 0.0f, 1.0f);  // 0 at the bottom edge, 1 at the top
        float body = std::sin(kPi * t);
        float gleam = std::exp(-(t - 0.68f) * (t - 0.68f) / (2 * 0.08f * 0.08f));
        return mixColour(grey(0.68f + 0.30f * body), Colour{1, 1, 1, 1}, 0.5f * gleam);
    });
    return canvas.toBitmap();
}

Bitmap makePlayBackdrop(float density) {
    // The splash's night, lifted so that it matches the splash once the play screen's
    // dimming layer (black at 100 of 255) lies over it, with fewer and fainter stars
    // so that nothing competes with the obstacles.
    NightSky sky;
    sky.top = hexColour(0x1E1452);
    sky.middle = hexColour(0x45249E);
    sky.bottom = hexColour(0x100D34);
    sky.glowY = 0.5f;
    sky.glowRadius = 0.7f;
    sky.glowAlpha = 0.24f;
    sky.stars = 70;
    sky.starAlpha = 0.8f;
    sky.seed = 0x5EEDB0B1E5ULL;
    Canvas canvas(kBackdropWidth, kBackdropHeight, density);
    paintNightSky(canvas, sky);
    return canvas.toOpaqueBitmap(Colour{0, 0, 0, 1});
}

bool writePlayPictures(AssetWriter& writer) {
    bool ok = true;
    // Each picture as it is, and at twice the density for windows that have the pixels.
    for (float density : {1.0f, kDense}) {
        const std::string suffix = density == 1 ? "" : "@2x";
        ok = writePng(writer, "480_800/circle" + suffix + ".png", makeRingPicture(density)) && ok;
        ok = writePng(writer, "480_800/blackCircle" + suffix + ".png", makeBallPicture(density)) && ok;
        ok = writePng(writer, "480_800/bubble" + suffix + ".png", makeStarPicture(density)) && ok;
        ok = writePng(writer, "480_800/Progressbar50" + suffix + ".png", makeBarPicture(density)) && ok;
        const Bitmap backdrop = resampled(makePlayBackdrop(density), int(kBackdropDrawnWidth * density),
                                          int(kBackdropDrawnHeight * density));
        ok = writeJpeg(writer, "480_800/bgPlay" + suffix + ".jpg", backdrop,
                       density == 1 ? kBackdropQuality : kDenseBackdropQuality) &&
             ok;
    }
    return ok;
}

}  // namespace assetgen
