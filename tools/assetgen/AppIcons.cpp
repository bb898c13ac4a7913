/*
 * Paints the web app's icons and writes them as PNG files. Each size is drawn afresh from the same
 * shapes on a fixed grid of units, not shrunk from a larger picture. The night goes down first and
 * the motif over it; then the picture is either flattened to opaque or cut to a rounded square.
 */
#include "AppIcons.h"

#include "Canvas.h"
#include "NightSky.h"
#include "PictureFiles.h"
#include "PlayPictures.h"
#include "Shapes.h"

namespace assetgen {
namespace {

// The icon is drawn on 512 units whatever its pixels.
constexpr int kSide = 512;

void paintMotif(Canvas& canvas, float scale) {
    const float c = kSide * 0.5f;
    // Offsets shrink with the sizes, so the motif scales about the centre: at 0.8, offset -50
    // lands on 256 - 40 = 216.
    auto at = [&](float offset) { return c + offset * scale; };
    const float radius = 150 * scale;
    canvas.fill(shapes::ring(at(8), at(30), radius + 24 * scale, radius + 18 * scale),
                Colour{0.75f, 0.70f, 1.0f, 0.22f});
    paintRing(canvas, at(8), at(30), radius, 20, hexColour(0x46D7FF));
    paintBall(canvas, at(-50), at(-96), 30 * scale, hexColour(0xF4F2FF));
    paintStar(canvas, at(-90), at(-180), 2.2f * scale, true);
}

}  // namespace

Bitmap makeAppIcon(int pixels, bool maskable) {
    // Pixels per unit: a 192-pixel icon has 192 / 512 = 0.375.
    Canvas canvas(kSide, kSide, float(pixels) / kSide);
    NightSky sky = splashSky();
    sky.glowY = 0.55f;
    sky.glowRadius = 0.7f;
    sky.stars = 40;
    paintNightSky(canvas, sky);
    paintMotif(canvas, maskable ? 0.8f : 1.0f);
    if (maskable) return canvas.toOpaqueBitmap(Colour{0, 0, 0, 1});
    // The night as a rounded square: everything outside it is cut away.
    const float c = kSide * 0.5f;
    const shapes::Point centre{c, c};
    Shape plate = shapes::roundedBox(centre.first, centre.second, c - 0.5f, c - 0.5f, kSide * 0.18f);
    const float ramp = 1.0f / canvas.density();
    canvas.mask([=](float x, float y) {
        // Distance from the edge in pixels, negative inside. Coverage falls from 1 to 0 across one
        // pixel, with 0.5 on the edge, so the rim stays equally smooth at each size.
        const float d = plate(x, y) / ramp;
        return d <= -0.5f ? 1.0f : d >= 0.5f ? 0.0f : 0.5f - d;
    });
    return canvas.toBitmap();
}

bool writeAppIcons(AssetWriter& writer) {
    struct Icon {
        const char* rel;
        int pixels;
        bool maskable;
    };
    const Icon icons[] = {{"web/icon-192.png", 192, false},
                          {"web/icon-512.png", 512, false},
                          {"web/icon-maskable-512.png", 512, true},
                          {"web/apple-touch-icon.png", 180, true}};
    bool ok = true;
    // The write stands left of `&& ok`, so a failed icon does not stop the later ones from being
    // written.
    for (const Icon& icon : icons) ok = writePng(writer, icon.rel, makeAppIcon(icon.pixels, icon.maskable)) && ok;
    return ok;
}

}  // namespace assetgen
