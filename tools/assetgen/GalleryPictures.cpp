/*
 * Draws the gallery's interface pictures from filled shapes and hands them to the AssetWriter as
 * PNG files. Pictures are built back to front: a later fill covers the earlier ones, so a rim is
 * simply a full shape with a smaller face painted over it. The result of each write is folded into
 * one flag, and a failed write does not stop the pictures that follow.
 */
#include "GalleryPictures.h"

#include "PictureFiles.h"
#include "Shapes.h"

namespace assetgen {
namespace {

// A rounded plate with a dark rim, lit from the top.
Canvas plate(int w, int h, unsigned top, unsigned bottom, unsigned rim) {
    Canvas c(w, h);
    const float hw = w * 0.5f, hh = h * 0.5f;
    // Stops one pixel short of the canvas edge on each side: a plate 66 high spans y 1 to 65, with
    // a corner radius of 33 * 0.6 = 19.8.
    Shape outer = shapes::roundedBox(hw, hh, hw - 1, hh - 1, hh * 0.6f);
    c.fill(outer, hexColour(rim));
    Shape face = shapes::grow(outer, -3);
    c.fill(face, linearGradient(0, 0, hexColour(top), 0, float(h), hexColour(bottom)));
    // A soft highlight over the upper half.
    c.fill(shapes::intersect(face, shapes::halfPlane(0, hh, 0, 1)), Colour{1, 1, 1, 0.12f});
    return c;
}

}  // namespace

bool writeGalleryPictures(AssetWriter& writer) {
    bool ok = writePng(writer, "480_800/gallery/plate.png", plate(360, 66, 0x4F7BD9, 0x2F56A8, 0x1B2F63).toBitmap());
    // The call stands before && ok; the other way round, one failure would skip the later writes.
    ok = writePng(writer, "480_800/gallery/chip.png", plate(150, 52, 0x43B581, 0x2D8A5E, 0x17523A).toBitmap()) && ok;
    {
        Canvas c(300, 48);
        Shape box = shapes::roundedBox(150, 24, 149, 23, 10);
        c.fill(box, hexColour(0x8A93A8));
        c.fill(shapes::grow(box, -2), hexColour(0xF6F7FB));
        ok = writePng(writer, "480_800/gallery/field.png", c.toBitmap()) && ok;
    }
    {
        Canvas c(312, 34);
        Shape track = shapes::roundedBox(156, 17, 155, 16, 15);
        c.fill(track, hexColour(0x141826));
        c.fill(shapes::grow(track, -3), hexColour(0x2A3045));
        ok = writePng(writer, "480_800/gallery/barBack.png", c.toBitmap()) && ok;
    }
    {
        // 12 pixels smaller than the track both ways, so a centred bar leaves 6 pixels on each
        // side.
        Canvas c(300, 22);
        c.fill(shapes::roundedBox(150, 11, 149, 10, 10),
               linearGradient(0, 0, hexColour(0xFFD166), 300, 0, hexColour(0xEF476F)));
        ok = writePng(writer, "480_800/gallery/barFill.png", c.toBitmap()) && ok;
    }
    {
        Canvas c(44, 44);
        c.fill(shapes::circle(22, 22, 21), hexColour(0xB7791F));
        c.fill(shapes::circle(22, 22, 17), radialGradient(17, 15, 22, hexColour(0xFFE08A), hexColour(0xF0A92E)));
        c.fill(shapes::star(22, 22, 10, 4.5f, 5, -90, 1), hexColour(0xFFF6D5));
        ok = writePng(writer, "480_800/gallery/coin.png", c.toBitmap()) && ok;
    }
    // Three players' portraits for the avatar server, told apart by colour.
    const unsigned looks[][3] = {
        {0x7FC8F8, 0x3D5A80, 0x5B3A29}, {0xF9C74F, 0x90BE6D, 0x222222}, {0xF4978E, 0x6D597A, 0xC9A227}};
    for (int i = 0; i < 3; ++i) {
        Canvas c(96, 96);
        c.fill(shapes::roundedBox(48, 48, 48, 48, 0),
               linearGradient(0, 0, hexColour(looks[i][0]), 0, 96, shadeColour(hexColour(looks[i][0]), 0.8f)));
        c.fill(shapes::roundedBox(48, 92, 34, 26, 22), hexColour(looks[i][1]));
        c.fill(shapes::circle(48, 42, 21), hexColour(0xF3C9A0));
        // Hair: the part of the circle above y = 36, which leaves the eyes at y = 45 uncovered.
        c.fill(shapes::subtract(shapes::circle(48, 38, 23), shapes::halfPlane(0, 36, 0, -1)), hexColour(looks[i][2]));
        c.fill(shapes::circle(40, 45, 2.5f), hexColour(0x1E1A26));
        c.fill(shapes::circle(56, 45, 2.5f), hexColour(0x1E1A26));
        c.fill(shapes::arc(48, 50, 8, 90, 50, 1.4f), hexColour(0x7A2E2E));
        ok = writePng(writer, "480_800/gallery/portrait" + std::to_string(i + 1) + ".png", c.toBitmap()) && ok;
    }
    return ok;
}

}  // namespace assetgen
