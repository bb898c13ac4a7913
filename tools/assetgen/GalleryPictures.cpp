#include "GalleryPictures.h"

#include "PictureFiles.h"
#include "Shapes.h"

namespace assetgen {
namespace {

// A rounded plate with a dark rim, lit from the top.
Canvas plate(int w, int h, unsigned top, unsigned bottom, unsigned rim) {
    Canvas c(w, h);
    const float hw = w * 0.5f, hh = h * 0.5f;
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
    return ok;
}

}  // namespace assetgen
