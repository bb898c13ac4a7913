/*
 * Turns a line of text into positioned glyph pictures, then measures or paints the box their
 * visible pixels fill. Measuring and painting share layout, so they agree on that box. A
 * successful open must come first: it loads the face and sets the density that converts between
 * the units callers use and the pixels used inside.
 */
#include "TextPainter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace assetgen {

const char* const kSansBoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kSansFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool TextPainter::open(const std::string& fontPath, int size, float density) {
    density_ = density;
    return renderer_.open(fontPath, static_cast<int>(std::lround(size * density)), 0);
}

// Each byte is taken as one code point, so only ASCII works. Text without ink, such as an empty
// string, leaves left above right and returns false, just as a failed glyph does.
bool TextPainter::layout(const std::string& text, std::vector<Placed>& out, int& left, int& top, int& right,
                         int& bottom) {
    out.clear();
    left = top = INT_MAX;
    right = bottom = INT_MIN;
    int pen = 0;
    char32_t previous = 0;
    for (unsigned char c : text) {
        Placed placed;
        if (!renderer_.render(c, placed.glyph)) return false;
        if (previous) pen += renderer_.kerning(previous, c);
        placed.x = pen + placed.glyph.xoffset;
        placed.y = placed.glyph.yoffset;
        // Blank glyphs such as spaces move the pen but don't widen the ink box.
        if (placed.glyph.width > 0 && placed.glyph.height > 0) {
            left = std::min(left, placed.x);
            top = std::min(top, placed.y);
            right = std::max(right, placed.x + placed.glyph.width);
            bottom = std::max(bottom, placed.y + placed.glyph.height);
        }
        pen += placed.glyph.xadvance;
        previous = c;
        out.push_back(std::move(placed));
    }
    return left <= right;
}

std::pair<float, float> TextPainter::inkSize(const std::string& text) {
    std::vector<Placed> placed;
    int left, top, right, bottom;
    if (!layout(text, placed, left, top, right, bottom)) return {0, 0};
    return {(right - left) / density_, (bottom - top) / density_};
}

bool TextPainter::paintCentred(Canvas& canvas, const std::string& text, float cx, float cy, const Paint& paint) {
    std::vector<Placed> placed;
    int left, top, right, bottom;
    if (!layout(text, placed, left, top, right, bottom)) return false;
    if (canvas.density() != density_) {
        std::fprintf(stderr, "assetgen: text at density %g on a canvas of density %g\n", density_, canvas.density());
        return false;
    }
    const float d = density_;
    // Subtracting left centres the ink, not the pen's start: at density 1 with cx = 100 and ink
    // from 2 to 42, the origin is 78 and the ink covers 80 to 120.
    int originX = static_cast<int>(std::lround(cx * d - (right - left) * 0.5f)) - left;
    int originY = static_cast<int>(std::lround(cy * d - (bottom - top) * 0.5f)) - top;
    for (const Placed& p : placed) {
        const GlyphImage& g = p.glyph;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                uint8_t alpha = g.rgba[(static_cast<size_t>(y) * g.width + x) * 4 + 3];
                if (alpha == 0) continue;
                int px = originX + p.x + x;
                int py = originY + p.y + y;
                // The paint is sampled at the pixel's centre in units, so a gradient keeps its
                // place at any density.
                canvas.blend(px, py, paint((px + 0.5f) / d, (py + 0.5f) / d), alpha / 255.0f);
            }
        }
    }
    return true;
}

}  // namespace assetgen
