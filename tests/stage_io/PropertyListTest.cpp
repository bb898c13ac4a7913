/*
 * Runs property list text and fixture files through the dictionary and array readers and compares
 * the resulting ValueMap and ValueVector trees with typed Values. The helpers build XML around a
 * body, so each string case states just the part it is about. Well-formed input pins the type
 * mapping, sloppy input pins what is tolerated, and broken input must give an empty container plus
 * one log line. Nesting is tested on both sides of kMaxPropertyListDepth.
 */
#include "io/PropertyList.h"

#include <gtest/gtest.h>

#include "IoTestSupport.h"
#include "io/Base64.h"

namespace stage {
namespace {

using testing::LogCapture;

const std::string kFixtures = std::string(TOBBLE_TEST_FIXTURES) + "/io/";

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">" + body + "</plist>";
}

// Depth counts the dictionaries, not the integer inside them: nested(2) is a dict whose k holds a
// dict whose k is 1. The text is built by loops, so a depth of 100000 costs no stack here.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<dict><key>k</key>";
    text += "<integer>1</integer>";
    for (int i = 0; i < depth; ++i) text += "</dict>";
    return text;
}

TEST(PropertyListTest, ReadsEveryTypeFromAFile) {
    ValueMap map = dictionaryFromFile(kFixtures + "all-types.plist");
    EXPECT_EQ(valueForKey(map, "name"), Value("ring & <star> \"quoted\""));
    EXPECT_EQ(valueForKey(map, "spaces"), Value("  "));
    EXPECT_EQ(valueForKey(map, "empty"), Value(""));
    EXPECT_EQ(valueForKey(map, "count"), Value(-42));
    // 4294967296 is 2^32, too large for a 32-bit int, so the expected value is a double.
    EXPECT_EQ(valueForKey(map, "big"), Value(4294967296.0));
    EXPECT_EQ(valueForKey(map, "ratio"), Value(0.25));
    EXPECT_EQ(valueForKey(map, "exponent"), Value(-1500.0));
    EXPECT_EQ(valueForKey(map, "on"), Value(true));
    EXPECT_EQ(valueForKey(map, "off"), Value(false));
    EXPECT_EQ(valueForKey(map, "when"), Value("2012-05-06T07:08:09Z"));
    EXPECT_EQ(valueForKey(map, "cdata"), Value("a<b"));
    // The key must be present and hold null; checking the count shows that the entry itself was
    // kept.
    EXPECT_TRUE(map.count("unknown"));
    EXPECT_TRUE(valueForKey(map, "unknown").isNull());

    // data stays base64 text, without its line breaks.
    ASSERT_EQ(valueForKey(map, "blob"), Value("SGVsbG8="));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(base64Decode(valueForKey(map, "blob").asString(), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Hello");

    const ValueMap& frames = valueForKey(map, "frames").asValueMap();
    const ValueMap& ball = valueForKey(frames, "ball.png").asValueMap();
    EXPECT_EQ(valueForKey(ball, "frame"), Value("{{2, 4}, {30, 32}}"));
    EXPECT_EQ(valueForKey(ball, "rotated"), Value(false));

    const ValueVector& list = valueForKey(map, "list").asValueVector();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], Value(1));
    EXPECT_EQ(list[1], Value("two"));
    EXPECT_EQ(list[2], Value(ValueVector{Value(3.5)}));
    EXPECT_EQ(list[3], Value(ValueMap{}));
    // The keys checked above are the whole dictionary, so an extra entry shows up here.
    EXPECT_EQ(map.size(), 15u);
}

TEST(PropertyListTest, ReadsArraysAndTolerantForms) {
    ValueVector array = arrayFromFile(kFixtures + "array.plist");
    EXPECT_EQ(array, (ValueVector{Value("first"), Value(2)}));

    // No <plist> wrapper, a key without a value, a stray value, a repeated key,
    // odd numbers.
    ValueMap map = dictionaryFromString(
        "<dict><key>lost</key><key>a</key><integer> +7 </integer><string>stray</string>"
        "<key>a</key><integer>8</integer><key>n</key><integer>x</integer><key>f</key><integer>2.9</integer>"
        "<key>r</key><real>nan</real></dict>");
    // Left over are a, n, f and r. The second a replaces the first, text that is no number reads
    // as 0, 2.9 is cut to 2 and nan becomes 0.0.
    EXPECT_EQ(map.size(), 4u);
    EXPECT_EQ(valueForKey(map, "a"), Value(8));
    EXPECT_EQ(valueForKey(map, "n"), Value(0));
    EXPECT_EQ(valueForKey(map, "f"), Value(2));
    EXPECT_EQ(valueForKey(map, "r"), Value(0.0));
    EXPECT_FALSE(map.count("lost"));
}

TEST(PropertyListTest, MalformedInputIsEmptyWithOneLogLine) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"not xml", "\x00\x01\x02 garbage"},
        {"truncated",
         [] {
             // Twelve characters take off the 8 of </plist> and the last 4 of </dict>, so the text
             // stops inside a tag, at "</d".
             std::string whole = plist("<dict><key>a</key><string>b</string></dict>");
             return whole.substr(0, whole.size() - 12);
         }()},
        {"unclosed", plist("<dict><key>a</key><string>b</string>")},
        {"array at the top", plist("<array/>")},
        {"nothing inside plist", plist("")},
        {"too deep", plist(nested(kMaxPropertyListDepth + 1))},
        {"far too deep", plist(nested(100000))},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        LogCapture log;
        EXPECT_TRUE(dictionaryFromString(text).empty());
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // A fresh capture counts the next two failures together: a missing file, and a dictionary
    // where an array was asked for.
    LogCapture log;
    EXPECT_TRUE(dictionaryFromFile(kFixtures + "no-such.plist").empty());
    EXPECT_TRUE(arrayFromString(plist("<dict/>")).empty());
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(PropertyListTest, NestingUpToTheLimitIsRead) {
    ValueMap map = dictionaryFromString(plist(nested(kMaxPropertyListDepth)));
    const Value* value = &valueForKey(map, "k");
    // The lookup above already stands on dictionary 2, and each pass goes one deeper. With a limit
    // of 4 the passes for depth 2 and 3 end on dictionary 4, the one that holds the integer.
    for (int depth = 2; depth < kMaxPropertyListDepth; ++depth) value = &valueForKey(value->asValueMap(), "k");
    ASSERT_EQ(value->asValueMap().size(), 1u);
    EXPECT_EQ(valueForKey(value->asValueMap(), "k"), Value(1));
}

}  // namespace
}  // namespace stage
