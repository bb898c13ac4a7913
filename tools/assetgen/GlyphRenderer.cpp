/*
 * Turns the glyphs of one font face into RGBA pictures by way of FreeType. open() starts the
 * library, loads the face, fixes the size and, with an outline, prepares a stroker; render() and
 * kerning() work on these handles and so need a successful open() first. render() rasterises the
 * letter and its stroked border as two separate coverage bitmaps, then blends them pixel by pixel
 * in a box that holds both. The line metrics and offsets include the outline, so outlined glyphs
 * keep their place within the line.
 */
#include "GlyphRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {
namespace {

// The class keeps its handles as void*, so its header does not include FreeType; these two casts
// bring the types back.
FT_Library lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face face(void* p) { return static_cast<FT_Face>(p); }

// A coverage bitmap placed relative to the pen: left and top in pixels, y up.
struct Coverage {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    // width * rows bytes, row after row without padding.
    std::vector<uint8_t> alpha;
};

// Takes over the glyph and frees it on every path, so callers must not touch it afterwards. With
// the last argument 1, FT_Glyph_To_Bitmap replaces the glyph by its bitmap and frees the old one;
// on failure the old one is still there and is freed here.
bool toCoverage(FT_Glyph glyph, Coverage& out) {
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return false;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    // An empty bitmap passes whatever its pixel mode, so that a space counts as a success.
    bool ok = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.rows == 0 || bitmap.width == 0;
    if (ok) {
        out.left = bitmapGlyph->left;
        out.top = bitmapGlyph->top;
        out.width = static_cast<int>(bitmap.width);
        out.rows = static_cast<int>(bitmap.rows);
        out.alpha.assign(static_cast<size_t>(out.width) * out.rows, 0);
        for (int y = 0; y < out.rows; ++y) {
            // Rows are copied one at a time because pitch, the step between rows, can be larger
            // than the width.
            const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
            std::copy(row, row + out.width, out.alpha.begin() + static_cast<ptrdiff_t>(y) * out.width);
        }
    }
    FT_Done_Glyph(glyph);
    return ok;
}

// Positions outside the bitmap count as empty, which lets render() sample both bitmaps over their
// common box.
uint8_t coverageAt(const Coverage& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.rows) return 0;
    return c.alpha[static_cast<size_t>(y) * c.width + x];
}

}  // namespace

// The library goes last, since the stroker and the face belong to it. Null handles are skipped, so
// an open() that failed halfway is cleaned up too.
GlyphRenderer::~GlyphRenderer() {
    if (stroker_) FT_Stroker_Done(static_cast<FT_Stroker>(stroker_));
    if (face_) FT_Done_Face(face(face_));
    if (library_) FT_Done_FreeType(lib(library_));
}

bool GlyphRenderer::open(const std::string& fontPath, int pixelSize, float outline) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "assetgen: FreeType does not start\n");
        return false;
    }
    library_ = library;
    FT_Face f = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &f) != 0) {
        std::fprintf(stderr, "assetgen: cannot open font %s\n", fontPath.c_str());
        return false;
    }
    face_ = f;
    // Width 0 tells FreeType to use the same value as the height.
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        std::fprintf(stderr, "assetgen: font %s has no size %d\n", fontPath.c_str(), pixelSize);
        return false;
    }
    if (outline > 0) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library, &stroker) != 0) return false;
        stroker_ = stroker;
        // FreeType takes the radius in 1/64 pixel: 1.5 becomes 96, while outlinePixels_ becomes 2.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(outline * 64)), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        outlinePixels_ = static_cast<int>(std::ceil(outline));
    }
    familyName_ = f->family_name ? f->family_name : "";
    // The outline grows every glyph by its radius on each side.
    lineHeight_ = static_cast<int>((f->size->metrics.height + 63) >> 6) + 2 * outlinePixels_;
    // Metrics are in 1/64 pixel and are rounded up: an ascender of 1220 gives 1283 >> 6 = 20, plus
    // the outline.
    base_ = static_cast<int>((f->size->metrics.ascender + 63) >> 6) + outlinePixels_;
    return true;
}

bool GlyphRenderer::render(char32_t codepoint, GlyphImage& out) {
    FT_Face f = face(face_);
    FT_UInt index = FT_Get_Char_Index(f, codepoint);
    if (index == 0) return false;
    // Embedded bitmaps are refused because the stroker needs a vector outline.
    if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(f->glyph, &glyph) != 0) return false;
    FT_Glyph border = nullptr;
    if (stroker_) {
        // Strokes a copy, as the plain glyph is still needed for the white fill. The 0 picks the
        // outside border, whose filled form covers the letter as well as its rim.
        if (FT_Glyph_Copy(glyph, &border) != 0 ||
            FT_Glyph_StrokeBorder(&border, static_cast<FT_Stroker>(stroker_), 0, 1) != 0) {
            FT_Done_Glyph(glyph);
            if (border) FT_Done_Glyph(border);
            return false;
        }
    }
    Coverage fill;
    Coverage edge;
    bool ok = toCoverage(glyph, fill);
    // Runs even if the fill failed, because toCoverage() is also what frees the border.
    if (border) ok = toCoverage(border, edge) && ok;
    if (!ok) return false;

    out = GlyphImage{};
    out.codepoint = codepoint;
    out.xadvance = static_cast<int>((f->glyph->advance.x + 32) >> 6) + outlinePixels_;
    bool hasFill = fill.width > 0 && fill.rows > 0;
    bool hasEdge = edge.width > 0 && edge.rows > 0;
    if (!hasFill && !hasEdge) return true;  // a blank such as the space

    // The common box of fill and edge, with y up: bottom is top minus the number of rows.
    int left = hasFill ? fill.left : edge.left;
    int top = hasFill ? fill.top : edge.top;
    int right = hasFill ? fill.left + fill.width : edge.left + edge.width;
    int bottom = hasFill ? fill.top - fill.rows : edge.top - edge.rows;
    if (hasEdge) {
        left = std::min(left, edge.left);
        top = std::max(top, edge.top);
        right = std::max(right, edge.left + edge.width);
        bottom = std::min(bottom, edge.top - edge.rows);
    }
    out.width = right - left;
    out.height = top - bottom;
    // Moves the picture right by the outline, so that the left rim does not reach back over the
    // previous glyph.
    out.xoffset = left + outlinePixels_;
    out.yoffset = base_ - top;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);

    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            uint8_t* px = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            // From box to bitmap position: with left = -2 and fill.left = 0, column 2 of the box
            // is column 0 of the fill.
            int fillA = coverageAt(fill, x + left - fill.left, y - (top - fill.top));
            if (!stroker_) {
                px[0] = px[1] = px[2] = 255;
                px[3] = static_cast<uint8_t>(fillA);
                continue;
            }
            // White fill over a black border, straight alpha.
            int edgeA = coverageAt(edge, x + left - edge.left, y - (top - edge.top));
            int alpha255 = fillA * 255 + edgeA * (255 - fillA);  // alpha * 255 * 255
            // Divides the white share by the total alpha, as straight alpha needs. Fill 128 over
            // edge 255 gives alpha 255 and grey 128; fill 64 with no edge gives alpha 64 and pure
            // white.
            int white = alpha255 == 0 ? 0 : (fillA * 65025 + alpha255 / 2) / alpha255;
            px[0] = px[1] = px[2] = static_cast<uint8_t>(std::min(white, 255));
            px[3] = static_cast<uint8_t>((alpha255 + 127) / 255);
        }
    }
    return true;
}

bool GlyphRenderer::hasKerning() const { return FT_HAS_KERNING(face(face_)); }

int GlyphRenderer::kerning(char32_t left, char32_t right) const {
    FT_Face f = face(face_);
    if (!FT_HAS_KERNING(f)) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    // The default mode yields grid-fitted distances in 1/64 pixel, so the shift gives whole
    // pixels.
    return static_cast<int>(delta.x >> 6);
}

}  // namespace assetgen
