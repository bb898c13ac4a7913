/*
 * Draws single characters as white pictures whose alpha holds the ink, and measures the kerning
 * between pairs. SDL_ttf does the drawing and gives the line metrics, while a second handle on the
 * same font file, opened straight through FreeType, serves only the kerning. open must succeed
 * before render gives anything: it fills the handles that the other methods read and the
 * destructor releases. A character the main font lacks is drawn from the fallback font, if one was
 * opened.
 */
#include "LabelGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace assetgen {
namespace {

TTF_Font* ttf(void* p) { return static_cast<TTF_Font*>(p); }

// `cp` as UTF-8 into `out` (room for 4 bytes and the end).
void encodeUtf8(char32_t cp, char* out) {
    // The shortest form that holds the code point is used: U+00E9 becomes C3 A9 and U+20AC becomes
    // E2 82 AC. No end byte is written, so the caller must pass a zeroed buffer.
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
    } else if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out[0] = static_cast<char>(0xF0 | (cp >> 18));
        out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

LabelGlyphs::~LabelGlyphs() {
    if (font_) TTF_CloseFont(ttf(font_));
    if (fallback_) TTF_CloseFont(ttf(fallback_));
    // The face goes before its library, because FT_Done_FreeType also destroys the faces still
    // open in it.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool LabelGlyphs::open(const std::string& fontPath, int pointSize, const std::string& fallbackPath) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: SDL_ttf does not start: %s\n", TTF_GetError());
        return false;
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pointSize);
    if (!font) {
        std::fprintf(stderr, "assetgen: cannot open font %s: %s\n", fontPath.c_str(), TTF_GetError());
        return false;
    }
    // Stored before the fallback is tried, so the destructor still closes it when open fails
    // further down.
    font_ = font;
    if (!fallbackPath.empty()) {
        fallback_ = TTF_OpenFont(fallbackPath.c_str(), pointSize);
        if (!fallback_) {
            std::fprintf(stderr, "assetgen: cannot open font %s: %s\n", fallbackPath.c_str(), TTF_GetError());
            return false;
        }
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // A FreeType failure does not fail open: face_ stays null and kerning then answers 0 for every
    // pair.
    if (FT_Init_FreeType(&library) == 0) {
        library_ = library;
        if (FT_New_Face(library, fontPath.c_str(), 0, &face) == 0) {
            face_ = face;
            // Sizes are in 64ths of a point, and at 72 dpi a point is one pixel: size 24 is passed
            // as 1536 and gives 24 pixels per em.
            FT_Set_Char_Size(face, 0, pointSize * 64, 72, 72);
        }
    }
    lineHeight_ = TTF_FontHeight(font);
    base_ = TTF_FontAscent(font);
    const char* family = TTF_FontFaceFamilyName(font);
    familyName_ = family ? family : "";
    return true;
}

bool LabelGlyphs::render(char32_t codepoint, GlyphImage& out) {
    TTF_Font* font = ttf(font_);
    if (font && !TTF_GlyphIsProvided32(font, codepoint)) font = ttf(fallback_);
    if (!font || !TTF_GlyphIsProvided32(font, codepoint)) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    out = GlyphImage{};
    out.codepoint = codepoint;
    out.xadvance = advance;
    // Through the call a label renders its text with: single glyphs come out
    // hinted otherwise.
    char text[8] = {};
    encodeUtf8(codepoint, text);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text, SDL_Color{255, 255, 255, 255}, 0);
    SDL_Surface* rgba = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!rgba) return true;  // a blank such as the space
    // The ink's bounds in the picture, whose top row is the line's top and whose
    // first column is the pen, moved right by a glyph reaching left of it.
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    int left = rgba->w, right = -1, top = rgba->h, bottom = -1;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            // RGBA32 names the byte order in memory, so alpha is byte 3 on every platform. Rows
            // are stepped by pitch, which may exceed width times 4.
            if (pixels[static_cast<size_t>(y) * rgba->pitch + static_cast<size_t>(x) * 4 + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= left) {
        // One clear texel around the ink: the label's own texture has clear
        // texels there too, which filtering between texels blends in.
        left -= 1;
        top -= 1;
        right += 1;
        bottom += 1;
        // For a glyph with minX -2 and ink in columns 0 to 9, the border makes left -1 and right
        // 10, so the width is 12, penX is 2 and xoffset is -3.
        const int penX = minX < 0 ? -minX : 0;
        out.width = right - left + 1;
        out.height = bottom - top + 1;
        out.xoffset = left - penX;
        out.yoffset = top;
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                const int sx = left + x, sy = top + y;
                uint8_t* px = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
                // Set before the bounds test, so border texels outside the source are clear white,
                // not clear black, and filtering does not darken the edge.
                px[0] = px[1] = px[2] = 255;
                if (sx < 0 || sy < 0 || sx >= rgba->w || sy >= rgba->h) continue;
                px[3] = pixels[static_cast<size_t>(sy) * rgba->pitch + static_cast<size_t>(sx) * 4 + 3];
            }
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

int LabelGlyphs::kerning(char32_t left, char32_t right) const {
    auto f = static_cast<FT_Face>(face_);
    if (!f || !FT_HAS_KERNING(f)) return 0;
    FT_Vector delta{0, 0};
    const FT_UInt a = FT_Get_Char_Index(f, left), b = FT_Get_Char_Index(f, right);
    // Index 0 is the missing glyph, so a pair with a letter that only the fallback font has gets
    // no kerning.
    if (a == 0 || b == 0 || FT_Get_Kerning(f, a, b, FT_KERNING_UNFITTED, &delta) != 0) return 0;
    // Whole pixels towards minus infinity, as the label's layout comes out.
    return static_cast<int>(delta.x >> 6);
}

}  // namespace assetgen
