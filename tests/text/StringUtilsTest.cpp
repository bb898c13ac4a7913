/*
 * Pins the text helpers of CStringUtils by exact results: replacing, splitting, key-value parsing,
 * widening, short number texts and XOR scrambling. Most tests call the static functions directly
 * and need no set-up. The scrambler test runs on the TextTest fixture instead, because it writes
 * keys to the settings store and must find none there at its start.
 */
#include <string>
#include <vector>

#include "Data/CStringUtils.h"
#include "TextTestSupport.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(CStringUtils, ReplaceFirstAndAll) {
    std::string text = "@b and @b";
    // The replacement may be a number, which is turned into text; the result tells whether
    // anything was replaced.
    EXPECT_TRUE(CStringUtils::replace(text, "@b", 7));
    EXPECT_EQ(text, "7 and @b");
    EXPECT_FALSE(CStringUtils::replace(text, "@x", "y"));
    EXPECT_FALSE(CStringUtils::replace(text, "", "y"));
    EXPECT_EQ(text, "7 and @b");

    text = "@b+@b";
    CStringUtils::replaceAll(text, "@b", 3);
    EXPECT_EQ(text, "3+3");
    text = "aa";
    CStringUtils::replaceAll(text, "a", "aa");  // an inserted text is not scanned again
    EXPECT_EQ(text, "aaaa");
    CStringUtils::replaceAll(text, "", "x");
    EXPECT_EQ(text, "aaaa");
    text = "n=@n";
    CStringUtils::replaceAll(text, "@n", 12345678901234LL);
    EXPECT_EQ(text, "n=12345678901234");
    text = "x=@x";
    CStringUtils::replaceAll(text, "@x", 2.5);
    EXPECT_EQ(text, "x=2.5");
}

// An empty piece between or before separators is kept, while the one after the last separator is
// dropped: ";;" gives two empty pieces, not three. The one-character text "a" is refused, yet "ab"
// comes back whole.
TEST(CStringUtils, SplitKeepsInnerEmptiesButNoTrailingOne) {
    struct Case {
        const char* text;
        bool ok;
        Pieces pieces;
    };
    const Case cases[] = {
        {"a", false, {}},           {"", false, {}},         {"a;b", true, {"a", "b"}}, {"a;;b", true, {"a", "", "b"}},
        {"a;b;", true, {"a", "b"}}, {";a", true, {"", "a"}}, {";;", true, {"", ""}},    {"ab", true, {"ab"}},
    };
    for (const Case& c : cases) {
        // The piece already in the output shows that split appends and leaves earlier content
        // alone, even when it returns false.
        Pieces out{"kept"};
        EXPECT_EQ(CStringUtils::split(c.text, ';', out), c.ok) << c.text;
        Pieces expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected) << c.text;
    }
}

TEST(CStringUtils, PopulateMapSkipsPiecesWithoutValue) {
    // Numbers are read up to the first character that doesn't fit, so "12x" gives 12 and "x" gives
    // 0. The first "a" wins over the later one, and an empty key is allowed.
    const std::map<std::string, int> map = CStringUtils::populateMap("a:1;b:12x;c:x;a:9;lonely;d:;e:5:6;:7;z");
    const std::map<std::string, int> expected{{"a", 1}, {"b", 12}, {"c", 0}, {"e", 5}, {"", 7}};
    EXPECT_EQ(map, expected);
    EXPECT_TRUE(CStringUtils::populateMap("x").empty());
}

TEST(CStringUtils, WideTextTakesEveryByteAsItIs) {
    std::wstring out = L"old";
    EXPECT_TRUE(CStringUtils::StrToWstr(out, "A\xE4"));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], L'A');
    // A sign-extended char would show up here as 0xFFFFFFE4.
    EXPECT_EQ(static_cast<unsigned>(out[1]), 0xE4u);
}

TEST(CStringUtils, ShortMoneyTexts) {
    // Digits past the second decimal are cut, not rounded: 1999 becomes 1.99K. B is the largest
    // unit, so 2.5e12 reads 2500B, and huge values stop at a fixed cap.
    const std::pair<double, const char*> cases[] = {
        {1234, "1.23K"}, {1050, "1.05K"},  {2000, "2K"},       {1500000, "1.5M"},
        {999, "999"},    {-2500, "-2.5K"}, {1000000000, "1B"}, {0, "0"},
        {999.9, "999"},  {1999, "1.99K"},  {2.5e12, "2500B"},  {1e300, "90000000000000000B"},
        {-0.5, "-0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(CStringUtils::convertToString(value), text) << value;
    EXPECT_EQ(CStringUtils::getNumberConvert(-1250, 1000), "-1.25");
    // A zero divisor ends at the same cap instead of failing.
    EXPECT_EQ(CStringUtils::getNumberConvert(1250, 0), "90000000000000000");
}

class ScramblerTest : public TextTest {};

TEST_F(ScramblerTest, TextScramblerRoundTripsAndReadsItsKeyFromTheSettings) {
    // The explicit length keeps the zero byte and the text after it, which a plain C string would
    // lose.
    const std::string text = std::string("Qv7 secret\0tail", 15);  // byte 0 equals the key's first byte
    const std::string scrambled = CStringUtils::xOrString(text);
    ASSERT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(scrambled[0], '\0');
    EXPECT_EQ(CStringUtils::xOrString(scrambled), text);
    EXPECT_EQ(CStringUtils::xOrString(""), "");
    EXPECT_EQ(CStringUtils::scrambleKey(), CStringUtils::kDefaultScrambleKey);

    stage::UserDefault::getInstance()->setStringForKey(CStringUtils::kScrambleKeySetting, "1234567");
    // Seven key characters cover eight text characters, so the last '1' meets the key's first
    // character again.
    EXPECT_EQ(CStringUtils::xOrString("12345671"), std::string(8, '\0'));
    EXPECT_EQ(CStringUtils::xOrString("abc"), std::string({'a' ^ '1', 'b' ^ '2', 'c' ^ '3'}));
    stage::UserDefault::getInstance()->setStringForKey(CStringUtils::kScrambleKeySetting, "short");
    EXPECT_EQ(CStringUtils::scrambleKey(), CStringUtils::kDefaultScrambleKey);
}

}  // namespace
