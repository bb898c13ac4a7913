/*
 * Checks bitmap font text in two layers: the parser that turns a .fnt description into glyphs,
 * kerning and page names, and the label that lays those glyphs out and draws them. Parser tests
 * feed whole, malformed and shortened text to the configuration. Label tests compare quad corners
 * with sums worked out from the tiny font's measurements, then render and probe single pixels.
 * Font configurations and sprite frames sit in caches that outlive a test, so tests that depend on
 * their contents clear them or remove what they added.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/Image.h"
#include "render/Texture2D.h"
#include "scene/BMFontConfiguration.h"
#include "scene/LabelBMFont.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
#include "stage_render/RenderFixture.h"
#include "support/LogLines.h"

namespace stage::test {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
// The macro has to expand to a string literal, since it is joined to the path by literal
// concatenation.
const std::string kFont = TOBBLE_TEST_FIXTURES "/nodes/tiny.fnt";

// tiny.fnt: line height 10; 'A' and 'B' 6 x 8 glyphs (y offset 1, advance 7),
// 'B' lit in its top half only; ' ' advances 4; kerning A->B is -1.

TEST(BMFontConfigurationTest, ReadsTheTextFormat) {
    BMFontConfiguration* config = BMFontConfiguration::cached(kFont);
    ASSERT_NE(config, nullptr);
    // The same path gives the same object, so labels of one font share its glyphs.
    EXPECT_EQ(config, BMFontConfiguration::cached(kFont));
    EXPECT_EQ(config->getLineHeight(), 10);
    EXPECT_EQ(config->getBase(), 8);
    EXPECT_EQ(config->getScaleW(), 16);
    ASSERT_EQ(config->getPageFiles().size(), 1u);
    // The page is given as a full path beside the font. The atlas test below registers its frame
    // under exactly this name.
    EXPECT_EQ(config->getPageFiles()[0], TOBBLE_TEST_FIXTURES "/nodes/tiny.png");
    EXPECT_EQ(config->getGlyphCount(), 3u);
    const BMFontGlyph* b = config->glyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, Rect(8, 0, 6, 8));
    EXPECT_EQ(b->yOffset, 1);
    EXPECT_EQ(b->xAdvance, 7);
    // Kerning belongs to an ordered pair: A before B moves closer by one, B before A has no entry
    // and gives 0.
    EXPECT_EQ(config->kerning('A', 'B'), -1);
    EXPECT_EQ(config->kerning('B', 'A'), 0);
    EXPECT_EQ(config->glyph('Z'), nullptr);
}

TEST(BMFontConfigurationTest, MalformedTextNeverCrashes) {
    // Lacks only a glyph to be usable, so a case that appends to it tests its char lines alone.
    const std::string page = "common lineHeight=10\npage id=0 file=\"p.png\"\n";
    struct Case {
        const char* name;
        std::string text;
        bool usable;
    };
    // A usable font needs a line height above zero, a page and at least one glyph with a valid id;
    // other bad fields are tolerated. 4294967296 is 2^32 and would wrap to 0 in 32 bits, so it
    // must be rejected and not stored as glyph 0. The binary case passes its length, 16, to keep
    // the NUL bytes inside.
    const Case cases[] = {
        {"empty", "", false},
        {"no page", "common lineHeight=10\nchar id=65 width=2 height=2\n", false},
        {"no glyph", page, false},
        {"no common", "page id=0 file=\"p.png\"\nchar id=65\n", false},
        {"zero line height", "common lineHeight=0\npage id=0 file=\"p.png\"\nchar id=65\n", false},
        {"minimal", page + "char id=65\n", true},
        {"unclosed quote", "common lineHeight=10\npage id=0 file=\"p.png\nchar id=65\n", true},
        {"huge numbers", page + "char id=65 x=99999999999999999999 width=-5 xadvance=-99999999999\n", true},
        {"id out of range", page + "char id=4294967296\nchar id=-1\n", false},
        {"page id out of range", "common lineHeight=10\npage id=100000 file=\"q.png\"\nchar id=65\n", false},
        {"bare words and equals", page + "char = == id= =5 id=66 junk\nkerning first=x second=\n", true},
        {"binary", std::string("\0\xff\xfe=\"\n\r\tcommon\0\n", 16) + page + "char id=65\n", true},
        {"crlf", "common lineHeight=10\r\npage id=0 file=\"p.png\"\r\nchar id=65\r\n", true},
    };
    for (const Case& c : cases) {
        BMFontConfiguration* config = BMFontConfiguration::createWithText(c.text, "");
        EXPECT_EQ(config != nullptr, c.usable) << c.name;
    }
    // Index 7 is the "huge numbers" case, so a case inserted above it shifts this lookup. Its
    // negative width becomes 0, and its advance is held at or above -16777216 so that layout sums
    // stay bounded.
    BMFontConfiguration* huge = BMFontConfiguration::createWithText(cases[7].text, "");
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->glyph('A')->rect.size.width, 0);
    EXPECT_GE(huge->glyph('A')->xAdvance, -(1 << 24));
}

// A font file cut short still loads (it draws what it has), but says once,
// naming the file, that glyphs are missing.
TEST(BMFontConfigurationTest, AFileThatEndsEarlyIsLoggedOnceWithItsName) {
    // Binary mode keeps the bytes as they are on disk, so the offsets found below are true cut
    // positions.
    std::ifstream in(kFont, std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), {});
    const size_t secondChar = whole.find("char id=66");
    const size_t kerning = whole.find("kerning first");
    ASSERT_NE(secondChar, std::string::npos);
    // A record cut in the middle still counts: 20 bytes from the start of the second char line lie
    // past its id, so two glyphs are loaded. The last cut has all three glyphs and is still
    // truncated, so the glyph count alone cannot reveal a short file.
    const struct {
        const char* name;
        std::string text;
        bool truncated;
        size_t glyphs;
    } cases[] = {
        {"whole", whole, false, 3},
        {"before the second char", whole.substr(0, secondChar), true, 1},
        {"inside the second char", whole.substr(0, secondChar + 20), true, 2},
        {"before the kerning", whole.substr(0, kerning), true, 3},
    };
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "_stage_nodes_cut_font");
    std::filesystem::create_directories(folder);
    for (const auto& c : cases) {
        const std::string path = (folder / "cut.fnt").string();
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before create reads it. Every round reuses the path, which works because create reads
        // the file anew where cached would return the earlier font.
        std::ofstream(path, std::ios::binary) << c.text;
        LogLines log(LogLevel::kWarning);
        BMFontConfiguration* config = BMFontConfiguration::create(path);
        ASSERT_NE(config, nullptr) << c.name;
        EXPECT_EQ(config->isTruncated(), c.truncated) << c.name;
        EXPECT_EQ(config->getGlyphCount(), c.glyphs) << c.name;
        EXPECT_EQ(log.lines.size(), c.truncated ? 1u : 0u) << c.name;
        // A failed EXPECT does not stop the test, so the guard keeps lines[0] from being read when
        // nothing was logged.
        if (c.truncated && !log.lines.empty()) {
            EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find("ends early"), std::string::npos) << log.lines[0];
        }
    }
    std::filesystem::remove_all(folder);
}

class LabelBMFontTest : public RenderFixture {
protected:
    LabelBMFont* label(const std::string& text, float width = kLabelAutomaticWidth,
                       TextAlignment alignment = TextAlignment::kLeft) {
        LabelBMFont* l = LabelBMFont::create(text, kFont, width, alignment);
        // With the anchor at the bottom left, an unmoved label starts at the origin and its quad
        // coordinates can be compared directly with picture columns and rows.
        if (l) l->setAnchorPoint(Point(0, 0));
        return l;
    }
    static float minX(const Quad& q) { return q.bl.x; }
    static float minY(const Quad& q) { return q.bl.y; }
};

TEST_F(LabelBMFontTest, LaysOutGlyphsWithOffsetsAndKerning) {
    LabelBMFont* l = label("AB");
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->getGlyphCount(), 2u);
    EXPECT_EQ(minX(l->getGlyphQuad(0)), 0);
    EXPECT_EQ(minX(l->getGlyphQuad(1)), 6);  // 7 - 1 kerning
    EXPECT_EQ(minY(l->getGlyphQuad(0)), 1);  // line top 10, y offset 1, height 8
    EXPECT_EQ(l->getGlyphQuad(0).tl.y, 9);
    // The width adds up advances, 7 - 1 + 7 = 13, and not the right edge of the last glyph, which
    // is at 6 + 6 = 12.
    EXPECT_EQ(l->getContentSize(), Size(13, 10));
    EXPECT_EQ(l->getLineCount(), 1u);

    // UTF-8: a code point without glyph and a malformed byte are skipped.
    l->setString(
        "A\xC3\xA9 \xFF"
        "A");
    // The space moves the pen but makes no quad, so only the two letters are counted.
    EXPECT_EQ(l->getGlyphCount(), 2u);
    EXPECT_EQ(minX(l->getGlyphQuad(1)), 11);  // 7 + space 4
    l->setString("");
    // Empty text has no height either; it does not keep one line of 10.
    EXPECT_EQ(l->getContentSize(), Size(0, 0));
    EXPECT_EQ(l->getGlyphCount(), 0u);
}

// At width 20, "AA AA" has used 14 + 4 = 18 when the next A would reach 25, so it breaks at the
// space. Spaces at the break are dropped from the measured width, which is why one and three
// spaces both give 14. "AAAA" at width 15 has no space and breaks inside the word after two
// glyphs.
TEST_F(LabelBMFontTest, WrapsAtTheLineWidthAndAligns) {
    struct Case {
        const char* text;
        float width;
        TextAlignment alignment;
        size_t lines;
        Size size;
        std::vector<Point> glyphs;  // bottom-left corners
    };
    // Lines stack downwards from the top of the label: with two lines the first glyph row sits at
    // 20 - 1 - 8 = 11 and the second at 1. A line of 7 in a label of 21 starts at 7 when centred
    // and at 14 when right-aligned. An empty line still takes its full height.
    const Case cases[] = {
        {"AA AA", -1, TextAlignment::kLeft, 1, Size(32, 10), {{0, 1}, {7, 1}, {18, 1}, {25, 1}}},
        {"AA AA", 20, TextAlignment::kLeft, 2, Size(14, 20), {{0, 11}, {7, 11}, {0, 1}, {7, 1}}},
        {"AA   AA", 20, TextAlignment::kLeft, 2, Size(14, 20), {{0, 11}, {7, 11}, {0, 1}, {7, 1}}},
        {"AAAA", 15, TextAlignment::kLeft, 2, Size(14, 20), {{0, 11}, {7, 11}, {0, 1}, {7, 1}}},
        {"AAA\nA", -1, TextAlignment::kCenter, 2, Size(21, 20), {{0, 11}, {7, 11}, {14, 11}, {7, 1}}},
        {"AAA\nA", -1, TextAlignment::kRight, 2, Size(21, 20), {{0, 11}, {7, 11}, {14, 11}, {14, 1}}},
        {"A\n\nA", -1, TextAlignment::kLeft, 3, Size(7, 30), {{0, 21}, {0, 1}}},
        {"A", 1, TextAlignment::kLeft, 1, Size(7, 10), {{0, 1}}},  // one glyph wider than the line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LabelBMFont* l = label(c.text, c.width, c.alignment);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getLineCount(), c.lines);
        EXPECT_EQ(l->getContentSize(), c.size);
        // Must stop the test on a mismatch, because the loop below indexes the quads by the
        // expected count.
        ASSERT_EQ(l->getGlyphCount(), c.glyphs.size());
        for (size_t i = 0; i < c.glyphs.size(); ++i) {
            EXPECT_EQ(Point(minX(l->getGlyphQuad(i)), minY(l->getGlyphQuad(i))), c.glyphs[i]) << "glyph " << i;
        }
    }
}

TEST_F(LabelBMFontTest, GlyphPixelsLandWhereExpected) {
    LabelBMFont* l = label("AB");
    ASSERT_NE(l, nullptr);
    l->getConfiguration();
    Image image = render(l, 16, 12);                 // label 13 x 10 at the bottom left; rows from the top
    EXPECT_TRUE(pixelNear(image, 0, 3, kWhite, 8));  // 'A' spans rows 3..10, columns 0..5
    EXPECT_TRUE(pixelNear(image, 5, 10, kWhite, 8));
    EXPECT_TRUE(pixelNear(image, 2, 1, kBlack, 8));   // above the glyph
    EXPECT_TRUE(pixelNear(image, 2, 11, kBlack, 8));  // below it (y offset 1 from the line top)
    // 'B' begins at x 6, so column 9 is inside it. Its rows are 3..10 as well, of which only 3..6
    // are lit: row 4 is white and row 9 is not.
    EXPECT_TRUE(pixelNear(image, 9, 4, kWhite, 8));   // 'B' lit in its top half
    EXPECT_TRUE(pixelNear(image, 9, 9, kBlack, 8));
    EXPECT_TRUE(pixelNear(image, 14, 5, kBlack, 8));

    l->setColor(Color3B{255, 0, 0});
    EXPECT_TRUE(pixelNear(render(l, 16, 12), 2, 6, Color4B{255, 0, 0, 255}, 8));
}

TEST_F(LabelBMFontTest, APageKeptOnAnAtlasDrawsFromItsFrame) {
    // The page at (20, 6) of a larger picture, registered as a frame under the page's path.
    Image page;
    ASSERT_TRUE(page.initWithFile(TOBBLE_TEST_FIXTURES "/nodes/tiny.png"));
    const int w = page.getWidth(), h = page.getHeight(), atlasW = 64, atlasH = 32, x0 = 20, y0 = 6;
    std::vector<uint8_t> pixels(size_t(atlasW * atlasH * 4), 0);
    // Copies row by row because the two pictures differ in width. The page's first pixel goes to
    // byte (6 * 64 + 20) * 4 = 1616 of the atlas.
    for (int y = 0; y < h; ++y)
        std::copy_n(page.getData() + size_t(y * w * 4), size_t(w * 4), &pixels[size_t(((y0 + y) * atlasW + x0) * 4)]);
    Image atlasImage;
    ASSERT_TRUE(atlasImage.initWithPixels(pixels.data(), atlasW, atlasH, true));
    Texture2D* atlas = Texture2D::createWithImage(std::move(atlasImage));
    ASSERT_NE(atlas, nullptr);
    const std::string pageName = TOBBLE_TEST_FIXTURES "/nodes/tiny.png";
    // Registered before the label is created and under the page's own path, the name by which the
    // label can find it instead of the separate picture.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(atlas, Rect(float(x0), float(y0), float(w), float(h))), pageName);

    LabelBMFont* l = label("AB");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getPageTexture(0), atlas);
    // The same pixels as from the page's own texture.
    Image image = render(l, 16, 12);
    // These pixels show that the frame's offset is added: 'B', at (8, 0) on the page, has to be
    // read from (28, 6) on the atlas. Without the offset the label would sample the wrong part of
    // the picture.
    EXPECT_TRUE(pixelNear(image, 0, 3, kWhite, 8));
    EXPECT_TRUE(pixelNear(image, 5, 10, kWhite, 8));
    EXPECT_TRUE(pixelNear(image, 2, 1, kBlack, 8));
    EXPECT_TRUE(pixelNear(image, 9, 4, kWhite, 8));
    EXPECT_TRUE(pixelNear(image, 9, 9, kBlack, 8));
    // The frame cache is shared, so a frame left here would make later labels of this font draw
    // from this test's atlas.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName(pageName);
}

TEST_F(LabelBMFontTest, WrappedLinesShowOneAboveTheOther) {
    LabelBMFont* l = label("AA AA", 20);
    ASSERT_NE(l, nullptr);
    Image image = render(l, 24, 22);  // 14 x 20: first line rows 3..10, second 13..20
    EXPECT_TRUE(pixelNear(image, 2, 6, kWhite, 8));
    EXPECT_TRUE(pixelNear(image, 9, 6, kWhite, 8));
    EXPECT_TRUE(pixelNear(image, 2, 16, kWhite, 8));
    EXPECT_TRUE(pixelNear(image, 2, 11, kBlack, 8));
    // Unwrapped, the third A would start at x 18, so this column would be lit if the line had not
    // been broken.
    EXPECT_TRUE(pixelNear(image, 18, 6, kBlack, 8));  // no third glyph on the first line
}

TEST_F(LabelBMFontTest, MissingFontFails) {
    EXPECT_EQ(LabelBMFont::create("A", "no/such.fnt"), nullptr);
    LabelBMFont* l = label("AB");
    ASSERT_NE(l, nullptr);
    // A failed change of font leaves the label as it was, with its old font and both quads.
    EXPECT_FALSE(l->setFntFile("no/such.fnt"));
    EXPECT_EQ(l->getGlyphCount(), 2u);
}

// A character the font cannot draw is reported once per font, however many
// labels or strings ask for it.
TEST_F(LabelBMFontTest, AMissingGlyphIsLoggedOncePerFont) {
    // Reports are remembered per font, so an earlier test that asked this font for the same
    // characters could have used them up. Purging starts with a fresh configuration.
    BMFontConfiguration::purgeCache();
    LogLines log(LogLevel::kWarning);
    LabelBMFont* l = label("AZ?Z");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getGlyphCount(), 1u);
    l->setString("Z A Z");
    label("BZ?");
    // U+005A is 'Z' and U+003F is '?'. The three strings ask for Z five times and for ? twice,
    // through two labels, and still leave one line for each.
    EXPECT_EQ(log.count("no glyph for U+005A"), 1);
    EXPECT_EQ(log.count("no glyph for U+003F"), 1);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("tiny.fnt"), std::string::npos) << log.lines[0];
}

}  // namespace
}  // namespace stage::test
