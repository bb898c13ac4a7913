#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "GlyphRenderer.h"

namespace assetgen {

// Lays out one line of ASCII text in a TrueType face with FreeType (kerning included)
// and paints it onto canvases. Not copyable (it holds the renderer).
class TextPainter {
public:
    // False and a log line when the face cannot be opened at size (in units) for
    // canvases of the given density.
    bool open(const std::string& fontPath, int size, float density = 1);

    // Paints text so that the box of its ink is centred on (cx, cy) (units), coloured
    // by paint; false when a glyph is missing. The canvas has the painter's density.
    bool paintCentred(Canvas& canvas, const std::string& text, float cx, float cy, const Paint& paint);
    // Width and height of the ink of text, in units; (0, 0) when a glyph is missing.
    std::pair<float, float> inkSize(const std::string& text);

private:
    struct Placed {
        GlyphImage glyph;
        int x = 0;  // left of the glyph picture from the pen's start
        int y = 0;  // top of the glyph picture from the top of the line
    };
    bool layout(const std::string& text, std::vector<Placed>& out, int& left, int& top, int& right, int& bottom);

    GlyphRenderer renderer_;
    float density_ = 1;
};

// The DejaVu faces the pictures use.
extern const char* const kSansBoldFace;
extern const char* const kSansFace;

}  // namespace assetgen
