#pragma once

#include <string>
#include <vector>

#include "AssetWriter.h"

namespace assetgen {

// One bitmap font file to make: "fonts/<family>/<size>.fnt" with its pages
// "<size>_<page>.png" beside it.
struct FontRecipe {
    std::string family;    // folder name: "normal", "outline", "bold"
    std::string fontPath;  // the TrueType file to render from
    int size = 0;          // em size in pixels
    float outline = 0;     // outline radius in pixels; 0 for none
    bool bold = false;     // the info line's bold flag
    // Glyphs drawn by the engine's TrueType rasteriser rather than FreeType's own
    // (a twin of a TrueType label); no outline then.
    bool asLabelsDrawIt = false;
    // Where the letters the face lacks come from (only with asLabelsDrawIt).
    std::string fallbackPath;
};

// U+2588 FULL BLOCK, baked into every font as a solid rectangle.
constexpr char32_t kSolidBlock = 0x2588;

// Renders the glyphs (ASCII 32-126, kSolidBlock, plus `extra`) and writes the .fnt text and its
// pages. False and a log line when the face lacks a glyph or a file cannot be written.
bool bakeFont(AssetWriter& writer, const FontRecipe& recipe, const std::vector<char32_t>& extra);

// The font table: three families at sizes 20, 30, 50 and 80.
std::vector<FontRecipe> fontTable();

// The toast's face at the toast's 20 points, "fonts/toast/20.fnt", its glyphs
// as the toast's TrueType label renders them: Liberation Sans (the face a
// label named "Arial" opens), with the letters it lacks (most Vietnamese ones)
// from the newer cut of the same face. Its page sits on the atlas, so the
// toast's text draws in the same call as the pictures.
FontRecipe toastFont();

}  // namespace assetgen
