/*
 * Turns a font recipe into page pictures and a text description of where each glyph sits. bakeFont
 * opens one of two renderers and passes it to bakeWith, which collects the code points, renders
 * them, packs their rectangles, saves the pages and finally writes what fntText returns. The glyph
 * and rectangle lists run in parallel, index for index, through all these steps. A failed step
 * marks the writer as failed and ends that font's run.
 */
#include "FontBaker.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "AtlasPacker.h"
#include "Bitmap.h"
#include "GlyphRenderer.h"
#include "LabelGlyphs.h"

namespace assetgen {
namespace {

constexpr int kMaxPageSide = 1024;
constexpr int kGlyphGap = 2;  // keeps neighbours out of a glyph's filtered edge
constexpr const char* kRegularFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kToastFace = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
constexpr const char* kToastFallbackFace = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr int kToastSize = 20;

// Builds the whole description in memory. glyphs[i] and rects[i] must describe the same glyph, and
// rects must already be packed, since x, y and page are read from them.
template <typename Renderer>
std::string fntText(const FontRecipe& recipe, const Renderer& renderer, const std::vector<GlyphImage>& glyphs,
                    const std::vector<PackRect>& rects, const std::vector<PageSize>& pages) {
    // Pages of one font share one size in the text format: the largest.
    int scaleW = 0;
    int scaleH = 0;
    // Width and height are maximised separately, so pages of 512 x 256 and 256 x 512 give 512 x
    // 512.
    for (const PageSize& p : pages) {
        scaleW = std::max(scaleW, p.width);
        scaleH = std::max(scaleH, p.height);
    }
    std::string out;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=%d italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=%d,%d\n",
                  renderer.familyName().c_str(), recipe.size, recipe.bold ? 1 : 0, kGlyphGap, kGlyphGap);
    out += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=%d packed=0\n",
                  renderer.lineHeight(), renderer.base(), scaleW, scaleH, static_cast<int>(pages.size()));
    out += line;
    for (size_t i = 0; i < pages.size(); ++i) {
        // The file name must match the one bakeWith saves: size 20, page 0 is "20_0.png" in both
        // places.
        std::snprintf(line, sizeof line, "page id=%d file=\"%d_%d.png\"\n", static_cast<int>(i), recipe.size,
                      static_cast<int>(i));
        out += line;
    }
    std::snprintf(line, sizeof line, "chars count=%d\n", static_cast<int>(glyphs.size()));
    out += line;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphImage& g = glyphs[i];
        const PackRect& r = rects[i];
        std::snprintf(line, sizeof line,
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=%d chnl=0\n",
                      static_cast<unsigned>(g.codepoint), r.x, r.y, g.width, g.height, g.xoffset, g.yoffset, g.xadvance,
                      r.page);
        out += line;
    }
    // The count line comes before the kerning lines, so the lines are held back until their number
    // is known. Every ordered pair is asked for, because first and second are not interchangeable;
    // the 96 glyphs of a font without extras mean 9216 lookups.
    std::vector<std::string> kernings;
    for (const GlyphImage& a : glyphs) {
        for (const GlyphImage& b : glyphs) {
            int amount = renderer.kerning(a.codepoint, b.codepoint);
            if (amount == 0) continue;
            std::snprintf(line, sizeof line, "kerning first=%u second=%u amount=%d\n",
                          static_cast<unsigned>(a.codepoint), static_cast<unsigned>(b.codepoint), amount);
            kernings.emplace_back(line);
        }
    }
    std::snprintf(line, sizeof line, "kernings count=%d\n", static_cast<int>(kernings.size()));
    out += line;
    for (const std::string& k : kernings) out += k;
    return out;
}

}  // namespace

// Gives twelve recipes, three families at each of four sizes. For the outline, size 20 would give
// 1.25 and is raised to 1.5, while size 80 gives 5.
std::vector<FontRecipe> fontTable() {
    std::vector<FontRecipe> table;
    for (int size : {20, 30, 50, 80}) {
        table.push_back({"normal", kRegularFace, size, 0, false, false, ""});
        // About a sixteenth of the size reads as an outline at every size, never under 1.5 px.
        table.push_back({"outline", kBoldFace, size, std::max(1.5f, size / 16.0f), true, false, ""});
        table.push_back({"bold", kBoldFace, size, 0, true, false, ""});
    }
    return table;
}

namespace {

// A template so that either renderer fits without a common base class; it needs render, kerning,
// familyName, lineHeight and base. The renderer must already be open.
template <typename Renderer>
bool bakeWith(Renderer& renderer, AssetWriter& writer, const FontRecipe& recipe, const std::vector<char32_t>& extra) {
    std::vector<char32_t> codepoints;
    for (char32_t c = 32; c <= 126; ++c) codepoints.push_back(c);
    // A solid block: a backing drawn with it shares the labels' texture, and so
    // their draw call.
    codepoints.push_back(kSolidBlock);
    for (char32_t c : extra) {
        // Printable ASCII is already in the list, and control codes in extra are dropped here
        // rather than failing as missing glyphs.
        if (c > 126) codepoints.push_back(c);
    }
    // unique removes only adjacent repeats, so the sort has to come first. Repeats arise when
    // extra names a character twice or includes kSolidBlock. The sort also puts the char lines in
    // ascending order whatever the order of extra.
    std::sort(codepoints.begin(), codepoints.end());
    codepoints.erase(std::unique(codepoints.begin(), codepoints.end()), codepoints.end());

    std::vector<GlyphImage> glyphs;
    std::vector<PackRect> rects;
    for (char32_t c : codepoints) {
        GlyphImage glyph;
        // One missing glyph fails the whole font, and does so before any page is saved.
        if (!renderer.render(c, glyph)) {
            std::fprintf(stderr, "assetgen: %s has no glyph U+%04X\n", recipe.fontPath.c_str(),
                         static_cast<unsigned>(c));
            writer.fail();
            return false;
        }
        PackRect rect;
        rect.width = glyph.width;
        rect.height = glyph.height;
        glyphs.push_back(std::move(glyph));
        rects.push_back(rect);
    }
    // Fills in each rectangle's position and page; an empty result is taken as a failure to fit.
    std::vector<PageSize> pages = packRects(rects, kMaxPageSide, kGlyphGap);
    if (pages.empty()) {
        std::fprintf(stderr, "assetgen: glyphs of %s/%d do not fit a page\n", recipe.family.c_str(), recipe.size);
        writer.fail();
        return false;
    }

    std::string folder = "fonts/" + recipe.family + "/";
    // Blank texels take the colour of the glyph edge they border, so filtering adds no fringe.
    uint8_t blank = recipe.outline > 0 ? 0 : 255;
    for (size_t p = 0; p < pages.size(); ++p) {
        Bitmap page(pages[p].width, pages[p].height, blank, blank, blank, 0);
        for (size_t i = 0; i < glyphs.size(); ++i) {
            // Each page goes through the full glyph list and takes only its own, so the lists
            // never need regrouping by page.
            if (rects[i].page != static_cast<int>(p)) continue;
            const GlyphImage& g = glyphs[i];
            for (int y = 0; y < g.height; ++y) {
                // Rows are copied, not blended, so the glyph's own colour and alpha replace the
                // blank texels. A glyph of zero height copies nothing.
                std::copy_n(&g.rgba[static_cast<size_t>(y) * g.width * 4], static_cast<size_t>(g.width) * 4,
                            page.at(rects[i].x, rects[i].y + y));
            }
        }
        std::string rel = folder + std::to_string(recipe.size) + "_" + std::to_string(p) + ".png";
        std::string full = writer.prepare(rel);
        if (full.empty() || !savePng(page, full)) {
            writer.fail();
            return false;
        }
        // Noted only once the page is saved, so a failed page is not recorded as written.
        writer.noteWritten(rel);
    }
    // Written last, so the description appears only after every page it names has been saved.
    return writer.writeText(folder + std::to_string(recipe.size) + ".fnt",
                            fntText(recipe, renderer, glyphs, rects, pages));
}

}  // namespace

// The outline stays 0, which also makes bakeWith fill blank texels with white, and the flag sends
// this recipe to LabelGlyphs, the only renderer given the fallback path.
FontRecipe toastFont() { return {"toast", kToastFace, kToastSize, 0, false, true, kToastFallbackFace}; }

// Each renderer lives only inside its own branch, so the baking has to finish there, kerning
// lookups included. The outline radius reaches GlyphRenderer alone.
bool bakeFont(AssetWriter& writer, const FontRecipe& recipe, const std::vector<char32_t>& extra) {
    if (recipe.asLabelsDrawIt) {
        LabelGlyphs renderer;
        if (!renderer.open(recipe.fontPath, recipe.size, recipe.fallbackPath)) {
            writer.fail();
            return false;
        }
        return bakeWith(renderer, writer, recipe, extra);
    }
    GlyphRenderer renderer;
    if (!renderer.open(recipe.fontPath, recipe.size, recipe.outline)) {
        writer.fail();
        return false;
    }
    return bakeWith(renderer, writer, recipe, extra);
}

}  // namespace assetgen
