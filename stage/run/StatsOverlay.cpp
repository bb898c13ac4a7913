/*
 * Draws a small block of text with a font atlas built in code. draw formats the figures it is
 * handed, including the frame rate, which it takes from `stats` and not from the average kept by
 * addFrameTime. It then lays out a background quad followed by one quad per character that has a
 * glyph, all from one texture, so a single drawQuads call suffices. The texture is made on the
 * first draw and kept until destruction.
 */
#include "run/StatsOverlay.h"

#include <cstdio>
#include <cstring>

#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace stage {

namespace {

// The glyphs, 3 x 5 pixels, rows from the top, the left pixel the high bit.
struct Glyph {
    char c;
    uint8_t rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}},
    {'A', {2, 5, 7, 5, 5}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'F', {7, 4, 6, 4, 4}},
    {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'U', {5, 5, 5, 5, 7}},
    {'W', {5, 5, 7, 7, 5}},
};
constexpr int kGlyphCount = int(sizeof(kGlyphs) / sizeof(kGlyphs[0]));
// Cells 4 pixels wide in one row (glyphs are 3 x 5): the glyphs, then a solid
// cell for the background, with clear pixels between cells so nothing bleeds.
constexpr int kCellW = 4, kSolidCell = kGlyphCount;
// The 26 cells of 4 pixels take 104 of the 128 columns, which leaves room for 6 more glyphs.
constexpr int kAtlasW = 128, kAtlasH = 8;
static_assert((kGlyphCount + 1) * kCellW <= kAtlasW, "the font atlas holds every cell");
constexpr size_t kMaxQuads = 1 + 160;  // the background and one per character of the text

// Gives -1 for a character without a glyph, such as a space. A label with a new letter needs an
// entry in kGlyphs, or draw leaves a gap for it.
int cellFor(char c) {
    for (int i = 0; i < kGlyphCount; ++i)
        if (kGlyphs[i].c == c) return i;
    return -1;
}

}  // namespace

StatsOverlay::StatsOverlay() { _quads.reserve(kMaxQuads); }

StatsOverlay::~StatsOverlay() {
    if (_font) _font->release();
}

Texture2D* StatsOverlay::font() {
    if (_font) return _font;
    static uint8_t pixels[kAtlasW * kAtlasH * 4];
    std::memset(pixels, 0, sizeof(pixels));
    auto set = [](int x, int y) { std::memset(&pixels[(y * kAtlasW + x) * 4], 255, 4); };
    for (int g = 0; g <= kGlyphCount; ++g) {
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // The solid cell has no entry in kGlyphs, so its test must come first. For a row
                // of 5 (binary 101) the shifts by 2, 1 and 0 give on, off, on.
                const bool on = g == kSolidCell || ((kGlyphs[g].rows[row] >> (2 - col)) & 1) != 0;
                if (on) set(g * kCellW + col, row);
            }
        }
    }
    Image image;
    // On failure _font stays null, so the next draw tries again.
    if (!image.initWithPixels(pixels, kAtlasW, kAtlasH, true)) return nullptr;
    _font = Texture2D::createWithImage(std::move(image));
    if (!_font) return nullptr;
    _font->retain();
    _font->setAliasTexParameters();
    return _font;
}

void StatsOverlay::addFrameTime(float dt) {
    // Written this way round, the test also turns away NaN, which would otherwise stick in the
    // sum.
    if (!(dt > 0)) return;
    _window += dt;
    ++_windowFrames;
    // A fresh figure twice a second, steady enough to read.
    if (_window >= 0.5f) {
        // For example, 30 frames in 0.5 s give 60.
        _fps = float(_windowFrames) / _window;
        _window = 0;
        _windowFrames = 0;
    } else if (_fps == 0) {
        // Until the first half second is complete, the first frame alone gives the figure: a step
        // of 0.02 s shows 50.
        _fps = 1 / dt;
    }
}

void StatsOverlay::addGlyph(int cell, float x, float y, const Color4B& color) {
    const float w = cell == kSolidCell ? 1 : 3 * kPixelSize, h = cell == kSolidCell ? 1 : 5 * kPixelSize;
    const float l = float(cell * kCellW) / kAtlasW, r = float(cell * kCellW + 3) / kAtlasW;
    // Screen y grows upwards while the atlas rows start at the top, so the top vertices take 0 and
    // the bottom ones 5/8.
    const float t = 0, b = 5.0f / kAtlasH;
    Quad q;
    q.bl = {x, y, color, l, b};
    q.br = {x + w, y, color, r, b};
    q.tl = {x, y + h, color, l, t};
    q.tr = {x + w, y + h, color, r, t};
    _quads.push_back(q);
}

void StatsOverlay::draw(Renderer& renderer, const FrameStats& stats, const Point& visibleOrigin) {
    Texture2D* texture = font();
    if (!texture) return;
    char allocations[24];
    if (stats.allocations < 0) {
        std::snprintf(allocations, sizeof(allocations), "-");
    } else {
        std::snprintf(allocations, sizeof(allocations), "%ld", stats.allocations);
    }
    std::snprintf(_text, sizeof(_text), "FPS %.1f\nCPU %.2f MS\nDRAWS %d\nQUADS %d\nALLOCS %s",
                  double(stats.framesPerSecond), stats.cpuMilliseconds, stats.drawCalls, stats.quads, allocations);

    int lines = 1, longest = 0, column = 0;
    for (const char* c = _text; *c; ++c) {
        if (*c == '\n') {
            ++lines;
            column = 0;
        } else if (++column > longest) {
            longest = column;
        }
    }
    const float advanceX = 4 * kPixelSize, advanceY = 7 * kPixelSize, margin = 2 * kPixelSize;
    const Point origin = visibleOrigin + Point(margin, margin);
    _quads.clear();
    // The background: the solid cell stretched over the text block.
    const Color4B shade{0, 0, 0, 160};
    // The position and size given here do not matter, as all four corners are overwritten below.
    // It goes in first so that the glyphs land on top.
    addGlyph(kSolidCell, 0, 0, shade);
    Quad& back = _quads.back();
    // Five lines with the longest at 10 characters give 10 * 8 + 8 = 88 by 5 * 14 + 8 = 78 design
    // units.
    const float width = float(longest) * advanceX + 2 * margin, height = float(lines) * advanceY + 2 * margin;
    back.bl.x = back.tl.x = visibleOrigin.x;
    back.br.x = back.tr.x = visibleOrigin.x + width;
    back.bl.y = back.br.y = visibleOrigin.y;
    back.tl.y = back.tr.y = visibleOrigin.y + height;

    const Color4B ink{255, 255, 255, 255};
    // Lines run downwards from the highest: with five, the first starts 4 * 14 + 2 = 58 above the
    // origin and the last ends up 2 above it.
    float x = origin.x, y = origin.y + float(lines - 1) * advanceY + kPixelSize;
    // Stopping at the capacity keeps push_back from reallocating the reserved buffer.
    for (const char* c = _text; *c && _quads.size() < _quads.capacity(); ++c) {
        if (*c == '\n') {
            x = origin.x;
            y -= advanceY;
            continue;
        }
        const int cell = cellFor(*c);
        if (cell >= 0) addGlyph(cell, x, y, ink);
        x += advanceX;
    }
    renderer.drawQuads(_quads.data(), _quads.size(), DrawState{texture, nullptr, BlendFunc::kAlphaPremultiplied});
    renderer.flush(FlushReason::kEndOfFrame);
}

}  // namespace stage
