#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace stage {

// One glyph of a bitmap font: where it sits in its page picture and how it is
// placed relative to the pen (y offset measured down from the line's top).
struct BMFontGlyph {
    uint32_t id = 0;
    Rect rect;  // in page pixels, origin top left
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

// A parsed bitmap-font description in the common text .fnt format: the lines
// `info`, `common` (lineHeight, base, scaleW, scaleH, pages), `page` (id, file),
// `chars`, `char` (id, x, y, width, height, xoffset, yoffset, xadvance, page,
// chnl), `kernings` and `kerning` (first, second, amount). Unknown lines and
// keys are skipped; numbers out of range are clamped. Parsing needs no GL.
class BMFontConfiguration : public Ref {
public:
    // Glyph ids above this and page ids at or above kMaxPages are ignored.
    static constexpr uint32_t kMaxCodePoint = 0x10FFFF;
    static constexpr int kMaxPages = 64;

    // An autoreleased configuration read from a .fnt file (name resolved by
    // FileUtils); page files are resolved next to it. Null and one log line on failure.
    static BMFontConfiguration* create(const std::string& fntFile);
    // The same from text held in memory; `folder` (may be empty) prefixes the page file names.
    static BMFontConfiguration* createWithText(const std::string& text, const std::string& folder);

    // The shared configuration of a file, parsed on first request and kept by
    // the cache (not autoreleased; the cache owns it). Null on failure.
    static BMFontConfiguration* cached(const std::string& fntFile);
    // Drops every cached configuration (labels keep theirs alive by retaining).
    static void purgeCache();
    static size_t cacheSize();

    // Parses `text`; false (and one log line) when it has no usable `common`
    // line, no page, or no glyph. Replaces whatever was parsed before. A font
    // that is usable but ends early (fewer `char` or `kerning` lines than its
    // `chars count` or `kernings count`, or a last line without its end) is
    // kept, marked truncated, with one log line naming the file.
    bool initWithText(const std::string& text, const std::string& folder);
    bool isTruncated() const { return _truncated; }
    // The file name given to create, or "(text)".
    const std::string& getName() const { return _name; }
    // Records that a label asked for a code point this font lacks; true the
    // first time for that code point, so the caller logs each one once.
    bool noteMissingGlyph(uint32_t codePoint);

    int getLineHeight() const { return _lineHeight; }
    int getBase() const { return _base; }
    int getScaleW() const { return _scaleW; }
    int getScaleH() const { return _scaleH; }
    // Page picture paths (folder + file as written), indexed by page id; an
    // id without a `page` line has an empty name.
    const std::vector<std::string>& getPageFiles() const { return _pages; }
    size_t getGlyphCount() const { return _glyphs.size(); }
    // The glyph for a code point, or null.
    const BMFontGlyph* glyph(uint32_t codePoint) const;
    // Horizontal adjustment between two consecutive code points (0 when none).
    int kerning(uint32_t first, uint32_t second) const;
    size_t getKerningCount() const { return _kernings.size(); }

private:
    BMFontConfiguration() = default;
    void parseLine(const std::string& line, const std::string& folder);

    int _lineHeight = 0;
    int _base = 0;
    int _scaleW = 0;
    int _scaleH = 0;
    bool _hasCommon = false;
    bool _truncated = false;
    long _declaredChars = -1;
    long _declaredKernings = -1;
    long _charLines = 0;
    long _kerningLines = 0;
    std::string _name;
    std::unordered_set<uint32_t> _reportedMissing;
    std::vector<std::string> _pages;
    std::unordered_map<uint32_t, BMFontGlyph> _glyphs;
    std::unordered_map<uint64_t, int> _kernings;
};

}  // namespace stage
