#include "AvatarPlaceholder.h"

#include "PictureFiles.h"
#include "Shapes.h"

namespace assetgen {
namespace {

constexpr int kSide = 128;
constexpr int kJpegQuality = 90;

}  // namespace

bool writeAvatarPlaceholder(AssetWriter& writer) {
    // A JPEG has no alpha: a full square, a warm backdrop and a pale
    // silhouette, so it reads as "somebody, not yet known".
    Canvas canvas(kSide, kSide);
    const float c = kSide * 0.5f;
    canvas.fill(shapes::roundedBox(c, c, c, c, 0),
                linearGradient(0, 0, hexColour(0xF2B880), 0, kSide, hexColour(0xD9825B)));
    Paint pale = linearGradient(0, 24, hexColour(0xFFF4E8), 0, kSide, hexColour(0xF5DCC6));
    canvas.fill(shapes::circle(c, 50, 23), pale);
    canvas.fill(shapes::roundedBox(c, 118, 44, 36, 32), pale);
    canvas.fill(shapes::intersect(shapes::ring(c, 50, 26, 23), shapes::halfPlane(0, 66, 0, -1)),
                Colour{0.45f, 0.22f, 0.12f, 0.25f});
    return writeJpeg(writer, "480_800/avatar_0.jpg", canvas.toOpaqueBitmap(hexColour(0xD9825B)), kJpegQuality);
}

}  // namespace assetgen
