#pragma once

#include <string>

#include "GlyphRenderer.h"

namespace assetgen {

// Renders glyphs of one face at one size through SDL_ttf, the rasteriser the
// engine's TrueType labels draw with, so that a bitmap font made of them (a
// label's twin) shows the label's own pixels. The same answers as
// GlyphRenderer, without outlines. Not copyable.
class LabelGlyphs {
public:
    LabelGlyphs() = default;
    ~LabelGlyphs();
    LabelGlyphs(const LabelGlyphs&) = delete;
    LabelGlyphs& operator=(const LabelGlyphs&) = delete;

    // Opens the font file at `pointSize` (as a label asks for it), and
    // `fallbackPath` (when not empty) for the letters it lacks. False and a log
    // line when a file cannot be used.
    bool open(const std::string& fontPath, int pointSize, const std::string& fallbackPath);
    // Renders one code point, placed from the pen at the top of the line; false
    // when the face has no glyph for it or rendering failed.
    bool render(char32_t codepoint, GlyphImage& out);
    // Kerning between two code points in whole pixels (0 when the face has none).
    int kerning(char32_t left, char32_t right) const;

    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    const std::string& familyName() const { return familyName_; }

private:
    void* font_ = nullptr;      // TTF_Font
    void* fallback_ = nullptr;  // TTF_Font or null
    void* library_ = nullptr;   // FT_Library, for the kerning
    void* face_ = nullptr;      // FT_Face
    int lineHeight_ = 0;
    int base_ = 0;
    std::string familyName_;
};

}  // namespace assetgen
