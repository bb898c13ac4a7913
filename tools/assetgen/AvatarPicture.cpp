#include "AvatarPicture.h"

#include "PictureFiles.h"
#include "Shapes.h"

namespace assetgen {
namespace {

constexpr int kSide = 96;

}  // namespace

Canvas makeDefaultAvatar() {
    Canvas canvas(kSide, kSide);
    const float c = kSide * 0.5f;
    Shape disc = shapes::circle(c, c, c - 0.5f);
    // A thin darker rim, then the face of the disc lit from the top.
    canvas.fill(disc, hexColour(0x5C6A80));
    Shape face = shapes::circle(c, c, c - 3);
    canvas.fill(face, linearGradient(0, 0, hexColour(0xA9B6C9), 0, kSide, hexColour(0x7D8BA1)));
    // Head and shoulders, cut off where the face ends so the silhouette sits inside the rim.
    Paint pale = linearGradient(0, 18, hexColour(0xF2F5FA), 0, kSide, hexColour(0xD5DCE7));
    canvas.fill(shapes::circle(c, 38, 17), pale);
    Shape shoulders = shapes::intersect(shapes::roundedBox(c, 86, 32, 26, 24), face);
    canvas.fill(shoulders, pale);
    // A soft shadow line under the chin keeps the head apart from the shoulders.
    canvas.fill(shapes::intersect(shapes::ring(c, 38, 19.5f, 17), shapes::halfPlane(0, 50, 0, -1)),
                Colour{0.18f, 0.22f, 0.30f, 0.25f});
    return canvas;
}

bool writeDefaultAvatar(AssetWriter& writer) {
    return writePng(writer, "common/defaultAvatar.png", makeDefaultAvatar().toBitmap());
}

}  // namespace assetgen
