#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// One rendered glyph: an RGBA picture (straight alpha) and its placement in the
// bitmap-font sense (offsets from the pen position at the top of the line).
struct GlyphImage {
    char32_t codepoint = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
};

// Renders glyphs of one face at one pixel size with FreeType: white, anti-aliased,
// optionally inside a black outline of the given radius. Not copyable.
class GlyphRenderer {
public:
    GlyphRenderer() = default;
    ~GlyphRenderer();
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    // Opens the font file at pixelSize (em size in pixels); outline 0 means no outline.
    // False and a log line when the file cannot be used.
    bool open(const std::string& fontPath, int pixelSize, float outline);
    // Renders one code point; false when the face has no glyph for it or rendering failed.
    bool render(char32_t codepoint, GlyphImage& out);
    // Kerning between two code points in whole pixels (0 when the face has none).
    int kerning(char32_t left, char32_t right) const;

    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    bool hasKerning() const;
    const std::string& familyName() const { return familyName_; }

private:
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
    void* stroker_ = nullptr;  // FT_Stroker, only with an outline
    int outlinePixels_ = 0;    // the outline radius rounded up
    int lineHeight_ = 0;
    int base_ = 0;
    std::string familyName_;
};

}  // namespace assetgen
