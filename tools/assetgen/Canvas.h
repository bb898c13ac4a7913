#pragma once

#include <functional>
#include <vector>

#include "Bitmap.h"

namespace assetgen {

// A straight-alpha colour, every channel 0 to 1.
struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha of 0 to 1.
Colour hexColour(unsigned rgb, float alpha = 1);
// The colour t of the way from a to b (t clamped to 0..1), alpha included.
Colour mixColour(const Colour& a, const Colour& b, float t);
// The colour with its red, green and blue scaled by k (clamped), alpha unchanged.
Colour shadeColour(const Colour& c, float k);

// A signed distance in pixels from a point to a shape's edge, negative inside.
using Shape = std::function<float(float x, float y)>;
// The colour of a paint at a point.
using Paint = std::function<Colour(float x, float y)>;

// A picture being drawn: premultiplied float pixels, rows top to bottom. Shapes and
// paints work in units, x right and y down; a canvas of density d has d x d pixels
// per unit (pixel (i, j) covering [i / d, (i + 1) / d) x [j / d, (j + 1) / d)), so the
// same drawing code makes a picture at any density.
class Canvas {
public:
    Canvas(int width, int height, float density = 1);

    // The size in units.
    int width() const { return width_; }
    int height() const { return height_; }
    float density() const { return density_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // Composites paint over the picture inside shape; the edge is anti-aliased by the
    // distance at each pixel centre (one pixel wide ramp), so shapes need exact distances.
    // Shape distances and paint positions are in units.
    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, const Colour& colour);
    // Composites colour over pixel (x, y) (in pixels) with the given coverage (0 to 1);
    // outside: nothing.
    void blend(int x, int y, const Colour& colour, float coverage);
    // Composites another canvas's pixels over this one's with its top left at pixel
    // (x, y), scaled in opacity by alpha.
    void draw(const Canvas& other, int x, int y, float alpha = 1);
    // Multiplies the alpha of every pixel by mask(x, y) at the pixel centre (in units).
    void mask(const std::function<float(float x, float y)>& mask);

    // The picture in 8-bit straight alpha; fully transparent pixels are (0, 0, 0, 0).
    Bitmap toBitmap() const;
    // The picture composited over an opaque colour.
    Bitmap toOpaqueBitmap(const Colour& background) const;

private:
    int width_;
    int height_;
    float density_;
    int pixelWidth_;
    int pixelHeight_;
    std::vector<float> pixels_;  // r, g, b premultiplied, then a
};

}  // namespace assetgen
