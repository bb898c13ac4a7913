#include "SplashPicture.h"

#include <cmath>

#include "Canvas.h"
#include "NightSky.h"
#include "PictureFiles.h"
#include "PlayPictures.h"
#include "Shapes.h"
#include "TextPainter.h"

namespace assetgen {
namespace {

constexpr int kWidth = 480, kHeight = 800;
constexpr int kJpegQuality = 90;
// The dense splash hides its artefacts in pixels half the size: a lower quality
// keeps its look for a quarter fewer bytes.
constexpr int kDenseJpegQuality = 80;

void paintMotif(Canvas& canvas) {
    const float cx = 240, cy = 500, radius = 150;
    // A faint outer echo, then the ring itself, its opening turned a little towards the top.
    canvas.fill(shapes::ring(cx, cy, radius + 26, radius + 23), Colour{0.75f, 0.70f, 1.0f, 0.18f});
    // The rings' colour in play (the game tints its white ring with it).
    paintRing(canvas, cx, cy, radius, 20, hexColour(0x46D7FF));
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
    if (!title.open(kSansBoldFace, 104, canvas.density())) return false;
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

Bitmap makeSplashPicture(float density) {
    Canvas canvas(kWidth, kHeight, density);
    paintNightSky(canvas, splashSky());
    paintMotif(canvas);
    if (!paintTitle(canvas)) return Bitmap();
    return canvas.toOpaqueBitmap(Colour{0, 0, 0, 1});
}

bool writeSplashPicture(AssetWriter& writer) {
    bool ok = true;
    for (float density : {1.0f, kDense}) {
        Bitmap splash = makeSplashPicture(density);
        if (splash.width == 0) {
            writer.fail();
            return false;
        }
        const char* rel = density == 1 ? "480_800/SplashScreenImage.jpg" : "480_800/SplashScreenImage@2x.jpg";
        ok = writeJpeg(writer, rel, splash, density == 1 ? kJpegQuality : kDenseJpegQuality) && ok;
    }
    return ok;
}

}  // namespace assetgen
