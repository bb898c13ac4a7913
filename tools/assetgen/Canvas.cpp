/*
 * Rasterises distance shapes into a float picture and converts the result to 8 bits. Colours come
 * in with straight alpha, are multiplied by it in blend and stay premultiplied until toBitmap
 * divides it out again. Later fills cover earlier ones, so the order of calls decides what lies on
 * top.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clamping before rounding keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
uint8_t byteOf(float v) { return static_cast<uint8_t>(std::lround(unit(v) * 255.0f)); }

}  // namespace

Colour hexColour(unsigned rgb, float alpha) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Colour mixColour(const Colour& a, const Colour& b, float t) {
    t = unit(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Colour shadeColour(const Colour& c, float k) { return {unit(c.r * k), unit(c.g * k), unit(c.b * k), c.a}; }

Canvas::Canvas(int width, int height, float density)
    : width_(width),
      height_(height),
      density_(density),
      pixelWidth_(static_cast<int>(std::lround(width * density))),
      pixelHeight_(static_cast<int>(std::lround(height * density))),
      pixels_(static_cast<size_t>(pixelWidth_) * pixelHeight_ * 4, 0.0f) {}

void Canvas::blend(int x, int y, const Colour& colour, float coverage) {
    if (x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return;
    float a = unit(colour.a) * unit(coverage);
    if (a <= 0) return;
    // White at half coverage on an empty pixel gives 0.5 in all four channels; the same again
    // gives 0.5 + 0.5 * 0.5 = 0.75.
    float* p = &pixels_[(static_cast<size_t>(y) * pixelWidth_ + x) * 4];
    float keep = 1 - a;
    p[0] = colour.r * a + p[0] * keep;
    p[1] = colour.g * a + p[1] * keep;
    p[2] = colour.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < pixelHeight_; ++y) {
        for (int x = 0; x < pixelWidth_; ++x) {
            float cx = (x + 0.5f) / density_;
            float cy = (y + 0.5f) / density_;
            // Multiplying by the density turns units into pixels, so the ramp stays one pixel
            // wide: at density 2 a distance of 0 gives 0.5, -0.25 gives 1 and 0.25 gives 0.
            float coverage = unit(0.5f - shape(cx, cy) * density_);
            if (coverage > 0) blend(x, y, paint(cx, cy), coverage);
        }
    }
}

void Canvas::fill(const Shape& shape, const Colour& colour) {
    fill(shape, [&colour](float, float) { return colour; });
}

void Canvas::draw(const Canvas& other, int x, int y, float alpha) {
    for (int j = 0; j < other.pixelHeight_; ++j) {
        for (int i = 0; i < other.pixelWidth_; ++i) {
            int tx = x + i;
            int ty = y + j;
            if (tx < 0 || ty < 0 || tx >= pixelWidth_ || ty >= pixelHeight_) continue;
            const float* s = &other.pixels_[(static_cast<size_t>(j) * other.pixelWidth_ + i) * 4];
            float* p = &pixels_[(static_cast<size_t>(ty) * pixelWidth_ + tx) * 4];
            // The source is premultiplied, so scaling its four channels by alpha is enough. Pixels
            // are copied one to one, whatever the two densities are.
            float keep = 1 - s[3] * alpha;
            for (int c = 0; c < 4; ++c) p[c] = s[c] * alpha + p[c] * keep;
        }
    }
}

void Canvas::mask(const std::function<float(float x, float y)>& mask) {
    for (int y = 0; y < pixelHeight_; ++y) {
        for (int x = 0; x < pixelWidth_; ++x) {
            float k = unit(mask((x + 0.5f) / density_, (y + 0.5f) / density_));
            float* p = &pixels_[(static_cast<size_t>(y) * pixelWidth_ + x) * 4];
            // Colour has to shrink together with alpha; otherwise toBitmap's division would
            // brighten it.
            for (int c = 0; c < 4; ++c) p[c] *= k;
        }
    }
}

Bitmap Canvas::toBitmap() const {
    Bitmap out(pixelWidth_, pixelHeight_, 0, 0, 0, 0);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        uint8_t alpha = byteOf(pixels_[i + 3]);
        // Testing the rounded alpha also keeps the division below away from zero.
        if (alpha == 0) continue;
        float a = pixels_[i + 3];
        for (int c = 0; c < 3; ++c) out.pixels[i + c] = byteOf(pixels_[i + c] / a);
        out.pixels[i + 3] = alpha;
    }
    return out;
}

Bitmap Canvas::toOpaqueBitmap(const Colour& background) const {
    Bitmap out(pixelWidth_, pixelHeight_, 0, 0, 0, 255);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        // The result's alpha is already 255 from the constructor, and the background's own alpha
        // is not used.
        float keep = 1 - unit(pixels_[i + 3]);
        out.pixels[i] = byteOf(pixels_[i] + background.r * keep);
        out.pixels[i + 1] = byteOf(pixels_[i + 1] + background.g * keep);
        out.pixels[i + 2] = byteOf(pixels_[i + 2] + background.b * keep);
    }
    return out;
}

}  // namespace assetgen
