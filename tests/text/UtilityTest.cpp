/*
 * Pins the exact results of Utility's formatting, splitting, scrambling, random and texture
 * helpers, edge cases included. The formatting tests walk tables of input and expected text, so a
 * changed space or separator fails them. Tests that use language strings, stored settings or
 * picture files run on a fixture derived from TextTest; the rest are plain tests.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "Data/Utility.h"
#include "TextTestSupport.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(Utility, PointNumberGroupsDigitsWithDots) {
    Utility utility;
    // Groups are counted from the right and keep their zeros, so 1005 is "1.005", and the minus
    // sign is no digit. The halves here do not round up (1234.5 gives "1.234"), and infinity falls
    // back to "0".
    const std::pair<double, const char*> cases[] = {
        {1234567, "1.234.567"},
        {1005, "1.005"},
        {1000, "1.000"},
        {-2500, "-2.500"},
        {0, "0"},
        {1234.5, "1.234"},
        {999, "999"},
        {1000010, "1.000.010"},
        {0.5, "0"},
        {1e15, "1.000.000.000.000.000"},
        {1.0 / 0.0, "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(utility.pointNumber(value), text) << value;
}

TEST(Utility, StreamNumbersAndNames) {
    Utility utility;
    EXPECT_EQ(utility.convertIntLongToString(123), "123");
    EXPECT_EQ(utility.convertIntLongToString(12.5), "12.5");
    // Six significant digits, the default of a C++ stream, so a larger whole number turns to
    // exponent form.
    EXPECT_EQ(utility.convertIntLongToString(1234567), "1.23457e+06");
    EXPECT_EQ(utility.getNameImageByTypeItem("item3"), "item3.png");
    EXPECT_FALSE(utility.checkMaintain());
    EXPECT_FALSE(utility.parseMaintain("{\"maintain\":1}"));
}

TEST(Utility, ClockTexts) {
    Utility utility;
    // Hours are neither padded nor carried into days: 90061 is 25 * 3600 + 61, hence "25:01:01".
    // Minutes and seconds keep two digits, and zero alone gives a bare "0".
    const std::pair<long, const char*> cases[] = {
        {3725, "1:02:05"}, {90061, "25:01:01"}, {65, "01:05"}, {7, "00:07"}, {0, "0"}, {60, "01:00"}, {3600, "1:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(utility.convertToStringTime(seconds), text) << seconds;
}

// A suite name of its own: GoogleTest does not let TEST and TEST_F share one suite with different
// fixtures.
class UtilityTextTest : public TextTest {};

TEST_F(UtilityTextTest, DurationsWithUnitWords) {
    Utility utility;
    // Beside days and hours, leftover minutes raise the hour: 2 days 3 hours 10 minutes reads "4
    // gio", an even 3 hours stays 3. With days but no hours, minutes and seconds are shown. The
    // uneven spaces, one trailing, are part of the expected text.
    const std::pair<int, const char*> cases[] = {
        {59, "59 giay"},
        {3600, "1 gio"},
        {3660, "1 gio1 phut "},
        {0, "0"},
        {61, "1 phut 1 giay"},
        {3601, "1 gio1 giay"},
        {2 * 86400 + 3 * 3600 + 10 * 60, "2 ngay4 gio"},
        {2 * 86400 + 3 * 3600, "2 ngay3 gio"},
        {86400 + 5 * 60 + 4, "1 ngay5 phut 4 giay"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(utility.convertToStringTime2(seconds), text) << seconds;
}

TEST_F(UtilityTextTest, OneOfAUnitTakesTheSingularWhereTheStringsFileHasOne) {
    setLanguage(kLanguageEnglish);
    Utility utility;
    const std::pair<int, const char*> cases[] = {
        {86400, "1 day"},
        {2 * 86400, "2 days"},
        {86400 + 3600, "1 day1 hour"},
        {2 * 86400 + 7200, "2 days2 hours"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(utility.convertToStringTime2(seconds), text) << seconds;
}

TEST_F(UtilityTextTest, BufferScramblerRoundTripsWithTheKeyFromTheSettings) {
    Utility utility;
    std::vector<unsigned char> data(40);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7);
    const std::vector<unsigned char> original = data;
    // XOR with the same key undoes itself, so the second call below must restore the bytes.
    utility.xOrData(data.data(), static_cast<int>(data.size()));
    EXPECT_NE(data, original);
    // The key has 14 characters and repeats, so byte 14 meets key character 0 again.
    EXPECT_EQ(data[14] ^ original[14], static_cast<unsigned char>(Utility::kDefaultScrambleKey[0]));
    utility.xOrData(data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(data, original);
    // A null buffer or a negative length changes nothing.
    utility.xOrData(nullptr, 5);
    utility.xOrData(data.data(), -3);
    EXPECT_EQ(data, original);

    // The Utility made earlier must use this key, so the key cannot be fixed at construction. 'A'
    // against 'A' gives 0.
    stage::UserDefault::getInstance()->setStringForKey(Utility::kScrambleKeySetting, "ABCDEFGHIJKLMN");
    unsigned char two[] = {'A', 'O'};
    utility.xOrData(two, 2);
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(two[1], 'O' ^ 'B');
    // A stored key of 9 characters is passed over for the default one.
    stage::UserDefault::getInstance()->setStringForKey(Utility::kScrambleKeySetting, "too short");
    EXPECT_EQ(Utility::scrambleKey(), Utility::kDefaultScrambleKey);
}

TEST(Utility, RandomBetweenTakesACount) {
    Utility utility;
    // A fixed seed makes draws from the drand48 family repeat from run to run.
    srand48(7);
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 200; ++i) {
        const int value = utility.randomBetween(5, 3);
        // ASSERT, not EXPECT: the value indexes `seen`, and one outside 5 to 7 would write past
        // the array.
        ASSERT_GE(value, 5);
        ASSERT_LE(value, 7);
        seen[value - 5] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // A count of zero or less leaves just the lower bound.
    EXPECT_EQ(utility.randomBetween(5, 0), 5);
    EXPECT_EQ(utility.randomBetween(5, -4), 5);
}

TEST(Utility, SplitAndReplace) {
    Utility utility;
    EXPECT_EQ(utility.split("a,,b", ",", false), (Pieces{"a", "b"}));
    // The last argument keeps empty pieces, so even an empty text then yields one piece.
    EXPECT_EQ(utility.split("a,,b", ",", true), (Pieces{"a", "", "b"}));
    EXPECT_EQ(utility.split("", ",", false), Pieces{});
    EXPECT_EQ(utility.split("", ",", true), Pieces{""});
    EXPECT_EQ(utility.split("a,b,", ",", true), (Pieces{"a", "b", ""}));
    EXPECT_EQ(utility.split("a<>b<>c", "<>", false), (Pieces{"a", "b", "c"}));
    // An empty separator cuts nowhere and returns the text whole.
    EXPECT_EQ(utility.split("a,b", "", false), Pieces{"a,b"});

    // Just the first match is replaced.
    EXPECT_EQ(utility.replaceString("one two two", "two", "2"), "one 2 two");
    EXPECT_EQ(utility.replaceString("one", "zzz", "2"), "one");
    EXPECT_EQ(utility.replaceString("one", "", "2"), "one");
}

TEST(Utility, CurlWriteAppends) {
    std::string out = "x";
    char data[] = "abcdef";
    // Returns size times count, 2 * 3 = 6 bytes. libcurl treats a different number as a failed
    // write, so the 0 for a null target below ends a transfer.
    EXPECT_EQ(curl_write(data, 2, 3, &out), 6u);
    EXPECT_EQ(out, "xabcdef");
    EXPECT_EQ(curl_write(data, 1, 3, nullptr), 0u);
}

TEST_F(UtilityTextTest, CreateTextureGoesThroughTheCache) {
    Utility utility;
    stage::Texture2D* texture = utility.createTexture("pixel.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(utility.createTexture("pixel.png"), texture);
    const std::string fullPath = stage::FileUtils::getInstance()->fullPathForFilename("pixel.png");
    // The cache key is the resolved full path, not the short name passed in.
    EXPECT_EQ(stage::TextureCache::getInstance()->textureForKey(fullPath), texture);
    // A picture whose dense variant alone is there (a dense screen's package) reads it.
    stage::Texture2D* dense = utility.createTexture("lone.png");
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(dense->getContentScale(), 2);
    EXPECT_EQ(utility.createTexture("no_such_picture.png"), nullptr);
    EXPECT_EQ(utility.createTexture("notimage.png"), nullptr);
    EXPECT_EQ(utility.createTexture(""), nullptr);
    EXPECT_EQ(utility.createTexture(nullptr), nullptr);
    // Drops the cache last, as the pointers above may not outlive it.
    stage::TextureCache::destroyInstance();
}

}  // namespace
