/*
 * Draws a rounded plate by testing sub-pixel samples against a signed distance and averaging them
 * into each pixel, then saves it at two densities. The shape is defined in units and only the
 * sampling grid depends on density, so both pictures show the same outline and rim.
 */
#include "ToastPlate.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr int kSide = 48;
constexpr float kRadius = 13.0f;
constexpr float kRim = 1.5f;
constexpr int kSamples = 4;  // per axis, for anti-aliased edges

struct Rgba {
    float r, g, b, a;
};
constexpr Rgba kFill{22, 17, 54, 215};          // the night's deep violet, as the dialog's face
constexpr Rgba kRimColour{143, 136, 255, 200};  // the dialog's rim

// Signed distance from p to a rounded square filling the picture (negative inside).
float roundedDistance(float x, float y) {
    // Distances are folded into one quadrant around the corner circle's centre. The picture's
    // corner (0, 0) gives 13 on both axes, so hypot 18.4 minus 13 is about 5.4 outside; the centre
    // gives -24.
    float half = kSide * 0.5f;
    float qx = std::fabs(x - half) - (half - kRadius);
    float qy = std::fabs(y - half) - (half - kRadius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - kRadius;
}

}  // namespace

Bitmap makeToastPlate(float density) {
    const int side = static_cast<int>(std::lround(kSide * density));
    // Pixels wholly outside keep the fill colour at alpha 0, so filtering between neighbours
    // brings in no foreign tint.
    Bitmap plate(side, side, kFill.r, kFill.g, kFill.b, 0);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Average premultiplied samples, then turn back to straight alpha.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Dividing by density returns to units, so the rim of 1.5 units is 3 pixels
                    // wide at density 2.
                    float d =
                        roundedDistance((x + (sx + 0.5f) / kSamples) / density, (y + (sy + 0.5f) / kSamples) / density);
                    if (d > 0) continue;
                    const Rgba& c = d > -kRim ? kRimColour : kFill;
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            uint8_t* px = plate.at(x, y);
            if (a <= 0) continue;
            px[0] = static_cast<uint8_t>(std::lround(r / a));
            px[1] = static_cast<uint8_t>(std::lround(g / a));
            px[2] = static_cast<uint8_t>(std::lround(b / a));
            // Samples outside count as zero alpha: with 8 of 16 on the rim, alpha is 100 while the
            // colour stays the rim's.
            px[3] = static_cast<uint8_t>(std::lround(a / (kSamples * kSamples)));
        }
    }
    return plate;
}

bool writeToastPlate(AssetWriter& writer) {
    for (float density : {1.0f, 2.0f}) {
        const char* rel = density == 1 ? "480_800/9patch.png" : "480_800/9patch@2x.png";
        std::string full = writer.prepare(rel);
        if (full.empty() || !savePng(makeToastPlate(density), full)) {
            writer.fail();
            return false;
        }
        // Noted only once the save has succeeded; a failure stops before the next density.
        writer.noteWritten(rel);
    }
    return true;
}

}  // namespace assetgen
