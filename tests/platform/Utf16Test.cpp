/*
 * Holds the UTF-8 and UTF-16 conversions to fixed tables. Well-formed text must come through both
 * ways, while broken input turns into U+FFFD in place and leaves the text around it intact.
 */
#include <gtest/gtest.h>

#include "jni/Utf16.h"

namespace {

struct Both {
    const char* name;
    // A std::string and not a C string, so that the embedded nul row keeps all three of its
    // characters.
    std::string utf8;
    std::u16string utf16;
};

// Well-formed text converts both ways unchanged.
const Both kWellFormed[] = {
    {"empty", "", u""},
    {"ascii", "Tap screen", u"Tap screen"},
    {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"two-byte", "Thoát ü", u"Thoát ü"},
    {"three-byte", "Bạn có muốn 漢字 €", u"Bạn có muốn 漢字 €"},
    {"outside the basic plane", "ball 🎾 clef 𝄞", u"ball 🎾 clef 𝄞"},
    {"plane edges", "\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF \xEF\xBF\xBF", u"\U00010000 \U0010FFFF \uFFFF"},
};

}  // namespace

TEST(Utf16, WellFormedTextRoundTrips) {
    for (const Both& b : kWellFormed) {
        SCOPED_TRACE(b.name);
        EXPECT_EQ(stage::utf8ToUtf16(b.utf8), b.utf16);
        EXPECT_EQ(stage::utf16ToUtf8(b.utf16), b.utf8);
    }
    EXPECT_EQ(stage::utf8ToUtf16("🎾").size(), 2u);  // one surrogate pair
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // Each byte that cannot be used gives its own replacement: F4 90 80 80 becomes four, and the
    // cut-off F0 9F 8E becomes three after "ok". A valid byte after a broken lead is not
    // swallowed, so E6 followed by x gives one replacement and then x.
    const Case cases[] = {
        {"stray continuation", "a\x80z", u"a\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut-off end", "ok\xF0\x9F\x8E", u"ok\uFFFD\uFFFD\uFFFD"},
        {"lead without continuation", "\xE6x", u"\uFFFDx"},
        {"modified UTF-8 nul", "\xC0\x80", u"\uFFFD\uFFFD"},
        {"invalid byte", "\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stage::utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
    const std::u16string high(1, char16_t(0xD83C));
    const std::u16string low(1, char16_t(0xDFBE));
    EXPECT_EQ(stage::utf16ToUtf8(u"a" + high + u"b"), "a\uFFFDb");
    EXPECT_EQ(stage::utf16ToUtf8(low + high), "\uFFFD\uFFFD");
    EXPECT_EQ(stage::utf16ToUtf8(u"x" + high), "x\uFFFD");
    EXPECT_EQ(stage::utf16ToUtf8(high + low), "🎾");
}
