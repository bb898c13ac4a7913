#include "DialogPictures.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "ButtonPictures.h"
#include "Canvas.h"
#include "PictureFiles.h"
#include "PlayPictures.h"
#include "Shapes.h"
#include "TextPainter.h"

namespace assetgen {
namespace {

constexpr int kPanelWidth = 420, kPanelHeight = 300;
constexpr int kButtonWidth = 172, kButtonHeight = 60;
constexpr int kLabelPixels = 22;
constexpr int kDigitWidth = 36, kDigitHeight = 46;

Canvas makePanel(float density) {
    Canvas canvas(kPanelWidth, kPanelHeight, density);
    const float cx = kPanelWidth * 0.5f, cy = kPanelHeight * 0.5f;
    const float hw = cx - 0.5f, hh = cy - 0.5f, radius = 30;
    // A light rim, then the deep face inside it, then a soft sheen along the top.
    canvas.fill(shapes::roundedBox(cx, cy, hw, hh, radius),
                linearGradient(0, 0, hexColour(0x8F88FF), 0, kPanelHeight, hexColour(0x4A3FCC)));
    // Inset and corner radius shrink by the same 4 units, so the rim keeps an even width around
    // the corners.
    Shape face = shapes::roundedBox(cx, cy, hw - 4, hh - 4, radius - 4);
    canvas.fill(face, linearGradient(0, 0, hexColour(0x2B2E5C), 0, kPanelHeight, hexColour(0x161833)));
    // The sheen is cut off at y = 70, exactly where its gradient has faded to nothing, so no edge
    // shows.
    Shape sheen = shapes::intersect(shapes::grow(face, -3), shapes::halfPlane(0, 70, 0, 1));
    canvas.fill(sheen, linearGradient(0, 0, {1, 1, 1, 0.10f}, 0, 70, {1, 1, 1, 0}));
    // A thin divider above the buttons' row, faded at both ends.
    canvas.fill(shapes::roundedBox(cx, kPanelHeight * 0.58f, 160, 1, 1), [=](float x, float) {
        // The alpha is 0.14 in the middle, 0.105 halfway out and 0 at the ends. Just past an end
        // it turns negative, which blend clamps to nothing.
        float t = std::fabs(x - cx) / 160;
        return Colour{1, 1, 1, 0.14f * (1 - t * t)};
    });
    return canvas;
}

// A pill button with an optional glyph left of its label, glyph and label centred together.
// `text` is open at the density the button is drawn at.
bool writeTextButton(AssetWriter& writer, TextPainter& text, float density, const std::string& rel,
                     const ButtonStyle& style, const char* label, Shape (*glyph)(float, float, float)) {
    float faceY = 0;
    Canvas canvas = makeButtonPlate(kButtonWidth, kButtonHeight, style, faceY, density);
    auto [inkWidth, inkHeight] = text.inkSize(label);
    // A label without ink counts as a failure, and the button is not written.
    if (inkWidth == 0) {
        std::fprintf(stderr, "assetgen: cannot lay out \"%s\"\n", label);
        writer.fail();
        return false;
    }
    const float glyphScale = 0.8f, glyphWidth = 22 * glyphScale, gap = 8;
    // With a glyph and ink 100 wide, total is 100 + 17.6 + 8 = 125.6 and left is 86 - 62.8 = 23.2.
    // The glyph is centred at 32 and the text at 98.8, which leaves 23.2 free on the right as
    // well.
    float total = inkWidth + (glyph ? glyphWidth + gap : 0);
    float left = kButtonWidth * 0.5f - total * 0.5f;
    if (glyph) paintGlyph(canvas, glyph(left + glyphWidth * 0.5f, faceY, glyphScale), glyphScale);
    float textX = left + (glyph ? glyphWidth + gap : 0) + inkWidth * 0.5f;
    Colour drop{0.05f, 0.03f, 0.15f, 0.30f};
    // The drop lies 1.5 units lower and must be painted before the white label that covers it.
    text.paintCentred(canvas, label, textX, faceY + 1.5f, [drop](float, float) { return drop; });
    text.paintCentred(canvas, label, textX, faceY, [](float, float) { return Colour{1, 1, 1, 1}; });
    return writePng(writer, rel, canvas.toBitmap());
}

// A pill button with nothing on it: the game writes its words over it, in the player's language.
bool writePlainButton(AssetWriter& writer, float density, const std::string& rel, const ButtonStyle& style) {
    float faceY = 0;
    Canvas canvas = makeButtonPlate(kButtonWidth, kButtonHeight, style, faceY, density);
    return writePng(writer, rel, canvas.toBitmap());
}

// The ten tiles at one density.
bool writeDigitPictures(AssetWriter& writer, float density) {
    TextPainter text;
    if (!text.open(kSansBoldFace, 34, density)) {
        writer.fail();
        return false;
    }
    bool ok = true;
    const float cx = kDigitWidth * 0.5f, cy = kDigitHeight * 0.5f;
    for (char digit = '0'; digit <= '9'; ++digit) {
        // A brick-red tile with a light edge on top, the digit in cream over it.
        Canvas canvas(kDigitWidth, kDigitHeight, density);
        canvas.fill(shapes::roundedBox(cx, cy, cx - 0.5f, cy - 0.5f, 7), hexColour(0x7A2412));
        // The face spans 0.5 to 42.5 on a tile that ends at 45.5, so 3 units of the dark base show
        // below it as a lip.
        Shape face = shapes::roundedBox(cx, cy - 1.5f, cx - 0.5f, cy - 2.0f, 7);
        canvas.fill(face, linearGradient(0, 0, hexColour(0xF0703A), 0, kDigitHeight, hexColour(0xB83A1C)));
        canvas.fill(shapes::intersect(shapes::grow(face, -2), shapes::halfPlane(0, 14, 0, 1)),
                    linearGradient(0, 0, {1, 1, 1, 0.28f}, 0, 14, {1, 1, 1, 0}));
        std::string glyph(1, digit);
        // This dark copy sits one unit below the cream digit, which is centred on the face at cy -
        // 1.5.
        text.paintCentred(canvas, glyph, cx, cy - 0.5f, [](float, float) {
            return Colour{0.35f, 0.08f, 0.02f, 0.45f};
        });
        text.paintCentred(canvas, glyph, cx, cy - 1.5f,
                          linearGradient(0, 6, hexColour(0xFFFFFF), 0, kDigitHeight - 6, hexColour(0xFFE3B8)));
        // Writing before testing ok lets the remaining digits be made after a failure.
        ok = writePng(writer, "480_800/brick/digits_" + glyph + (density == 1 ? ".png" : "@2x.png"),
                      canvas.toBitmap()) &&
             ok;
    }
    return ok;
}

}  // namespace

bool writeDialogPictures(AssetWriter& writer) {
    bool ok = true;
    // Each picture as it is, and at twice the density for windows that have the pixels.
    for (float density : {1.0f, kDense}) {
        const std::string suffix = density == 1 ? ".png" : "@2x.png";
        ok = writePng(writer, "480_800/bgDialog" + suffix, makePanel(density).toBitmap()) && ok;
        TextPainter text;
        if (!text.open(kSansBoldFace, kLabelPixels, density)) {
            writer.fail();
            return false;
        }
        ok = writeTextButton(writer, text, density, "480_800/btnOk" + suffix, greenButton(), "OK", nullptr) && ok;
        ok = writeTextButton(writer, text, density, "480_800/btnCancel" + suffix, coralButton(), "Cancel", nullptr) &&
             ok;
        ok = writePlainButton(writer, density, "480_800/btnNewGame" + suffix, greenButton()) && ok;
        ok = writePlainButton(writer, density, "480_800/btnShare1" + suffix, blueButton()) && ok;
    }
    return ok;
}

bool writeDigitPictures(AssetWriter& writer) {
    bool ok = true;
    for (float density : {1.0f, kDense}) {
        // The extra density argument selects the helper above, not this function again.
        ok = writeDigitPictures(writer, density) && ok;
    }
    return ok;
}

}  // namespace assetgen
