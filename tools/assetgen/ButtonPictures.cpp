/*
 * Draws round and pill-shaped buttons with white symbols as distance shapes on a canvas, and
 * writes the play screen's buttons as PNG files at two densities. makeButtonPlate has to run
 * first, since it supplies both the canvas and, through faceY, the centre around which a glyph
 * function builds its shape; paintGlyph then lays that shape over the plate. Positions are in
 * canvas units, so the same numbers serve both densities. A picture that cannot be written turns
 * the result false but does not stop the ones after it.
 */
#include "ButtonPictures.h"

#include <cmath>
#include <string>

#include "PictureFiles.h"
#include "PlayPictures.h"
#include "Shapes.h"

namespace assetgen {
namespace {

constexpr int kBarButtonSide = 56;
constexpr int kResumeSide = 112;

// A speaker: box and cone, its mouth facing right.
Shape speaker(float cx, float cy, float s) {
    // Growing the outline rounds its corners and adds 1.5 * s on each side: at scale 1 the speaker
    // reaches from cx - 13.5 to cx + 1.
    return shapes::grow(shapes::polygon({{cx - 12 * s, cy - 4.5f * s},
                                         {cx - 6.5f * s, cy - 4.5f * s},
                                         {cx - 0.5f * s, cy - 10 * s},
                                         {cx - 0.5f * s, cy + 10 * s},
                                         {cx - 6.5f * s, cy + 4.5f * s},
                                         {cx - 12 * s, cy + 4.5f * s}}),
                        1.5f * s);
}

// Writes "480_800/<name>.png" and its "@2x" variant.
bool writeBarButton(AssetWriter& writer, const std::string& name, const ButtonStyle& style,
                    Shape (*glyph)(float, float, float)) {
    bool ok = true;
    for (float density : {1.0f, kDense}) {
        float faceY = 0;
        Canvas canvas = makeButtonPlate(kBarButtonSide, kBarButtonSide, style, faceY, density);
        paintGlyph(canvas, glyph(kBarButtonSide * 0.5f, faceY, 1.0f), 1.0f);
        // The write stands left of && so that it still runs after an earlier failure; the other
        // order would skip the remaining files.
        ok = writePng(writer, "480_800/" + name + (density == 1 ? "" : "@2x") + ".png", canvas.toBitmap()) && ok;
    }
    return ok;
}

}  // namespace

ButtonStyle violetButton() { return {hexColour(0x7B73FF), hexColour(0x4F43DB), hexColour(0x2F2799)}; }
ButtonStyle mutedButton() { return {hexColour(0x9499B3), hexColour(0x666B84), hexColour(0x3E4257)}; }
ButtonStyle greenButton() { return {hexColour(0x4BE38F), hexColour(0x1DAA5C), hexColour(0x11723D)}; }
ButtonStyle coralButton() { return {hexColour(0xFF7B73), hexColour(0xE2474A), hexColour(0x9E2A30)}; }
ButtonStyle blueButton() { return {hexColour(0x5CB0FF), hexColour(0x2F79E0), hexColour(0x1C4C98)}; }

Canvas makeButtonPlate(int width, int height, const ButtonStyle& style, float& faceY, float density) {
    Canvas canvas(width, height, density);
    const float cx = width * 0.5f, cy = height * 0.5f;
    // For a height of 56 the lip rounds from 3.36 to 3 units, faceHalf becomes 26 and faceY 26.5.
    // The face then spans 0.5 to 52.5 on a plate that ends at 55.5, which leaves 3 units of lip
    // showing below it.
    const float lip = std::round(height * 0.06f);
    // The half-unit inset keeps the anti-aliased edge inside the canvas instead of cutting it off
    // at the border.
    const float hw = cx - 0.5f, hh = cy - 0.5f;
    canvas.fill(shapes::roundedBox(cx, cy, hw, hh, hh), style.lip);
    const float faceHalf = hh - lip * 0.5f;
    faceY = cy - lip * 0.5f;
    Shape face = shapes::roundedBox(cx, faceY, hw, faceHalf, faceHalf);
    canvas.fill(face, linearGradient(0, faceY - faceHalf, style.top, 0, faceY + faceHalf, style.bottom));
    // The sheen: a light wash over the upper part of the face, fading out by its middle.
    Shape sheen = shapes::grow(shapes::roundedBox(cx, faceY, hw, faceHalf, faceHalf), -height * 0.05f);
    canvas.fill(sheen, linearGradient(0, faceY - faceHalf, {1, 1, 1, 0.30f}, 0, faceY, {1, 1, 1, 0}));
    return canvas;
}

void paintGlyph(Canvas& canvas, const Shape& glyph, float scale) {
    // The drop is painted first so that the white covers it. The glyph arrives as one united
    // shape, so the 0.30 alpha applies once even where its strokes overlap.
    canvas.fill(shapes::moved(shapes::grow(glyph, 0.5f * scale), 0, 1.6f * scale), Colour{0.05f, 0.03f, 0.15f, 0.30f});
    canvas.fill(glyph, Colour{1, 1, 1, 1});
}

Shape pauseGlyph(float cx, float cy, float s) {
    return shapes::unite(shapes::roundedBox(cx - 6 * s, cy, 3.6f * s, 11 * s, 2 * s),
                         shapes::roundedBox(cx + 6 * s, cy, 3.6f * s, 11 * s, 2 * s));
}

Shape playGlyph(float cx, float cy, float s) {
    // The triangle's centroid sits on the centre, so it looks centred.
    float x = cx + 2 * s;
    // Growing rounds the corners: at scale 1 the triangle reaches from cx - 9.2 to cx + 14.2.
    return shapes::grow(shapes::polygon({{x - 9 * s, cy - 11 * s}, {x + 10 * s, cy}, {x - 9 * s, cy + 11 * s}}),
                        2.2f * s);
}

Shape backGlyph(float cx, float cy, float s) {
    float w = 3.1f * s;
    // The shaft ends one scaled unit short of the point where the two head strokes meet, so the
    // tip is shaped by the head.
    Shape shaft = shapes::segment(cx + 10 * s, cy, cx - 9 * s, cy, w);
    Shape upper = shapes::segment(cx - 10 * s, cy, cx - 1.5f * s, cy - 8.5f * s, w);
    Shape lower = shapes::segment(cx - 10 * s, cy, cx - 1.5f * s, cy + 8.5f * s, w);
    return shapes::unite(shaft, shapes::unite(upper, lower));
}

Shape soundOnGlyph(float cx, float cy, float s) {
    float x = cx - 1 * s;
    // x + 1 * s is cx again: both waves are centred there, and the speaker sits one scaled unit
    // further left to make room for them.
    Shape waves = shapes::unite(shapes::arc(x + 1 * s, cy, 6.5f * s, 0, 42, 1.9f * s),
                                shapes::arc(x + 1 * s, cy, 12 * s, 0, 44, 1.9f * s));
    return shapes::unite(speaker(x, cy, s), waves);
}

Shape soundOffGlyph(float cx, float cy, float s) {
    float x = cx - 1.5f * s;
    // The cross is centred at x + 9 * s with arms of 4.6 * s, so it starts to the right of the
    // speaker's edge at x + 1 * s.
    float mx = x + 9 * s, d = 4.6f * s, w = 1.9f * s;
    Shape cross = shapes::unite(shapes::segment(mx - d, cy - d, mx + d, cy + d, w),
                                shapes::segment(mx - d, cy + d, mx + d, cy - d, w));
    return shapes::unite(speaker(x, cy, s), cross);
}

Shape shareGlyph(float cx, float cy, float s) {
    float ax = cx + 7.5f * s, ay = cy - 9 * s;  // upper right node
    float bx = cx - 8 * s, by = cy;             // left node
    float dx = cx + 7.5f * s, dy = cy + 9 * s;  // lower right node
    float r = 4.6f * s, w = 1.8f * s;
    Shape nodes =
        shapes::unite(shapes::circle(ax, ay, r), shapes::unite(shapes::circle(bx, by, r), shapes::circle(dx, dy, r)));
    Shape links = shapes::unite(shapes::segment(ax, ay, bx, by, w), shapes::segment(dx, dy, bx, by, w));
    return shapes::unite(nodes, links);
}

Shape restartGlyph(float cx, float cy, float s) {
    // An arc open at the upper right, its upper end carrying the head of the arrow.
    float r = 9.5f * s;
    Shape loop = shapes::arc(cx, cy, r, 135, 135, 2.6f * s);
    // The angle of -90 degrees is the arc's top end, since y runs down: (ex, ey) is (cx, cy - r).
    // The head points right from there, which makes the arrow run clockwise.
    float ex = cx + r * std::cos(-90 * 3.14159265f / 180), ey = cy + r * std::sin(-90 * 3.14159265f / 180);
    Shape head = shapes::grow(
        shapes::polygon({{ex - 1 * s, ey - 7.5f * s}, {ex + 8 * s, ey}, {ex - 1 * s, ey + 7.5f * s}}), 1.0f * s);
    return shapes::unite(loop, head);
}

bool writePlayButtons(AssetWriter& writer) {
    bool ok = writeBarButton(writer, "btnBack", violetButton(), backGlyph);
    ok = writeBarButton(writer, "btnSoundOn", violetButton(), soundOnGlyph) && ok;
    ok = writeBarButton(writer, "btnSoundOff", mutedButton(), soundOffGlyph) && ok;
    ok = writeBarButton(writer, "btnPause", violetButton(), pauseGlyph) && ok;
    for (float density : {1.0f, kDense}) {
        float faceY = 0;
        Canvas resume = makeButtonPlate(kResumeSide, kResumeSide, greenButton(), faceY, density);
        // This is 112 / 56 = 2 and sizes the drop; the triangle itself is drawn a tenth larger, at
        // 2.2.
        float scale = kResumeSide / static_cast<float>(kBarButtonSide);
        paintGlyph(resume, playGlyph(kResumeSide * 0.5f, faceY, scale * 1.1f), scale);
        ok = writePng(writer, density == 1 ? "480_800/btnPlay.png" : "480_800/btnPlay@2x.png", resume.toBitmap()) && ok;
    }
    return ok;
}

}  // namespace assetgen
