#include "SplashPicture.h"

#include <cmath>
#include <cstdint>

#include "Canvas.h"
#include "PictureFiles.h"
#include "PlayPictures.h"
#include "Shapes.h"
#include "TextPainter.h"

namespace assetgen {
namespace {

constexpr int kWidth = 480, kHeight = 800;
constexpr int kJpegQuality = 90;

// A fixed-seed generator for the scattered specks, so the picture never changes.
class Speckles {
public:
    float next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(state_ >> 40) / static_cast<float>(1ULL << 24);
    }

private:
    uint64_t state_ = 0x70BB1E5EEDULL;
};

void paintBackdrop(Canvas& canvas) {
    canvas.fill([](float, float) { return -1.0f; },
                [](float, float y) {
                    float t = y / kHeight;
                    Colour top = hexColour(0x120C33), middle = hexColour(0x2A1660), bottom = hexColour(0x0A0820);
                    return t < 0.55f ? mixColour(top, middle, t / 0.55f)
                                     : mixColour(middle, bottom, (t - 0.55f) / 0.45f);
                });
    // A soft violet glow behind the ring.
    canvas.fill(shapes::circle(240, 470, 300), [](float x, float y) {
        float d = std::sqrt((x - 240) * (x - 240) + (y - 470) * (y - 470)) / 300;
        return hexColour(0x7B5CFF, 0.30f * std::pow(std::max(0.0f, 1 - d), 2.0f));
    });
    Speckles random;
    for (int i = 0; i < 90; ++i) {
        float x = random.next() * kWidth, y = random.next() * kHeight;
        float r = 0.6f + random.next() * 1.3f, a = 0.25f + random.next() * 0.55f;
        canvas.fill(shapes::circle(x, y, r), Colour{0.85f, 0.85f, 1.0f, a});
    }
}

void paintMotif(Canvas& canvas) {
    const float cx = 240, cy = 500, radius = 150;
    // A faint outer echo, then the ring itself, its opening turned a little towards the top.
    canvas.fill(shapes::ring(cx, cy, radius + 26, radius + 23), Colour{0.75f, 0.70f, 1.0f, 0.18f});
    paintRing(canvas, cx, cy, radius, 20, hexColour(0xE8E6F5));
    // The ball's trail up from below the ring, then the ball in the opening.
    const float bx = 191, by = 366;
    for (int i = 5; i >= 1; --i) {
        float t = i / 6.0f;
        canvas.fill(shapes::circle(bx + 30 * t, by + 150 * t, 15 * (1 - 0.5f * t)),
                    Colour{0.8f, 0.78f, 1.0f, 0.18f * (1 - t)});
    }
    paintBall(canvas, bx, by, 16, hexColour(0xF4F2FF));
    paintStar(canvas, 168, 268, 1.6f, true);
}

bool paintTitle(Canvas& canvas) {
    TextPainter title;
    if (!title.open(kSansBoldFace, 104)) return false;
    const float cx = kWidth * 0.5f, cy = 150;
    // A deep shadow, a violet rim and a light face.
    bool ok = title.paintCentred(canvas, "Tobble", cx, cy + 7, [](float, float) {
        return Colour{0.02f, 0.0f, 0.1f, 0.55f};
    });
    for (int dy = -2; dy <= 2 && ok; ++dy) {
        for (int dx = -2; dx <= 2 && ok; ++dx) {
            if (dx * dx + dy * dy > 5) continue;
            ok = title.paintCentred(canvas, "Tobble", cx + dx, cy + dy,
                                    [](float, float) { return hexColour(0x6A4DFF); });
        }
    }
    ok = ok && title.paintCentred(canvas, "Tobble", cx, cy,
                                  linearGradient(0, cy - 40, hexColour(0xFFFFFF), 0, cy + 40, hexColour(0xD9D2FF)));
    // The hint under the picture is the splash screen's own text, in the player's language.
    return ok;
}

}  // namespace

Bitmap makeSplashPicture() {
    Canvas canvas(kWidth, kHeight);
    paintBackdrop(canvas);
    paintMotif(canvas);
    if (!paintTitle(canvas)) return Bitmap();
    return canvas.toOpaqueBitmap(Colour{0, 0, 0, 1});
}

bool writeSplashPicture(AssetWriter& writer) {
    Bitmap splash = makeSplashPicture();
    if (splash.width == 0) {
        writer.fail();
        return false;
    }
    return writeJpeg(writer, "480_800/SplashScreenImage.jpg", splash, kJpegQuality);
}

}  // namespace assetgen
