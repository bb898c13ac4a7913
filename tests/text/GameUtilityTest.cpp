/*
 * Pins GameUtility's helpers to exact results, with cases chosen at limits, signs and odd input.
 * The first tests need no game texts; those on the TextTest fixture at the end check names and
 * betting lines built on them. Dates and random numbers have no fixed answer, so their tests work
 * out the expected value with the C library, from the same local zone or the same seed.
 */
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Data/GameUtility.h"
#include "TextTestSupport.h"

namespace {

TEST(GameUtility, PaddingAndGrouping) {
    EXPECT_EQ(GameUtility::standartTime(7), "07");
    EXPECT_EQ(GameUtility::standartTime(12), "12");
    // "-5" already has two characters and still gets a zero: this padding goes by value, while
    // standartNum below pads by length, so "-42" gets two zeros to reach five.
    EXPECT_EQ(GameUtility::standartTime(-5), "0-5");
    EXPECT_EQ(GameUtility::standartNum(42), "00042");
    // Six digits do not fit the five places, so the result is capped rather than cut.
    EXPECT_EQ(GameUtility::standartNum(123456), "99999");
    EXPECT_EQ(GameUtility::standartNum(0), "00000");
    EXPECT_EQ(GameUtility::standartNum(-42), "00-42");
    EXPECT_EQ(GameUtility::toString(-17), "-17");

    // -123456 has a full group right after its sign, where a stray dot could slip in. INT_MIN has
    // no positive counterpart in an int, so negating it as one would overflow.
    const std::pair<int, const char*> numbers[] = {
        {1234567, "1.234.567"}, {-123456, "-123.456"}, {0, "0"},
        {999, "999"},           {1000, "1.000"},       {INT_MIN, "-2.147.483.648"},
    };
    for (const auto& [n, text] : numbers) EXPECT_EQ(GameUtility::standardizeNumber(n), text) << n;
}

TEST(GameUtility, StandardizeString) {
    // A text over the limit keeps limit - 2 characters before the dots: 5 keeps "abc", six
    // characters in all. Limits of 1 and below keep none, and even the empty text is longer than
    // -1.
    EXPECT_EQ(GameUtility::standardizeString("abcdefgh", 5), "abc...");
    EXPECT_EQ(GameUtility::standardizeString("abcde", 5), "abcde");
    EXPECT_EQ(GameUtility::standardizeString("abc", 1), "...");
    EXPECT_EQ(GameUtility::standardizeString("abc", -4), "...");
    EXPECT_EQ(GameUtility::standardizeString("", -1), "...");
}

TEST(GameUtility, ExperienceLevels) {
    // The pairs straddle the thresholds: level 1 starts at 1601 and each level spans 90 points, so
    // level 9 starts at 1601 + 8 * 90 = 2321.
    const std::pair<int, int> cases[] = {{0, 0}, {1600, 0}, {1601, 1}, {1690, 1}, {1691, 2}, {2320, 8}, {2321, 9}};
    for (const auto& [experience, level] : cases) EXPECT_EQ(GameUtility::convertExp2Level(experience), level);
}

TEST(GameUtility, FractionsAndDecimals) {
    // Only quarters and halves are written; 2.8 loses its rest. A zero whole part is left out but
    // its space stays, as in " 1/2". 1e20 is beyond a 64-bit integer, so the whole part cannot go
    // through one.
    const std::pair<double, const char*> fractions[] = {
        {3, "3"},
        {2.25, "2 1/4"},
        {-1.5, "-1 1/2"},
        {1.25, "1 1/4"},
        {0.5, " 1/2"},
        {-0.75, "- 3/4"},
        {2.8, "2"},
        {0, "0"},
        {1e20, "100000000000000000000"},
        // Between -1 and 0 the whole part is zero and carries no sign.
        {-0.001, "0"},
        {-0.9, "0"},
        {-0.25, "- 1/4"},
    };
    for (const auto& [value, text] : fractions) EXPECT_EQ(GameUtility::getFraction(value), text) << value;
    // Digits past the second are cut, not rounded: 1.999 gives 1.99. A value cut to zero also
    // loses its minus sign.
    const std::pair<double, const char*> decimals[] = {
        {1.05, "1.05"},  {1.5, "1.50"},   {2, "2.00"},      {-2.25, "-2.25"}, {0.5, "0.50"},
        {1.999, "1.99"}, {-0.4, "-0.40"}, {-0.001, "0.00"}, {-0.0, "0.00"},
    };
    for (const auto& [value, text] : decimals) EXPECT_EQ(GameUtility::getDouble(value), text) << value;
    // The sign of the odds does not reduce the sum: 100 + 100 * 0.85 = 185.
    EXPECT_DOUBLE_EQ(GameUtility::getDoubleMoney(100, -0.85), 185);
}

TEST(GameUtility, DatesUseLocalTime) {
    // The helpers take milliseconds; the trailing 123 must not disturb the whole second used for
    // the expected text.
    const double ms = 1700000000123.0;
    const std::time_t t = 1700000000;
    std::tm local;
    ASSERT_NE(localtime_r(&t, &local), nullptr);
    char expected[32];
    std::strftime(expected, sizeof expected, "%H:%M  %d-%m", &local);
    EXPECT_EQ(GameUtility::getClockDay(ms), expected);
    std::strftime(expected, sizeof expected, "%d/%m", &local);
    EXPECT_EQ(GameUtility::getDate(ms), expected);
    std::strftime(expected, sizeof expected, "%H:%M", &local);
    EXPECT_EQ(GameUtility::getClock(ms), expected);
    // Neither 1e300 nor NaN fits a time_t, and converting them would be undefined, so the answer
    // is empty.
    EXPECT_EQ(GameUtility::getClock(1e300), "");
    EXPECT_EQ(GameUtility::getDate(0.0 / 0.0), "");
}

TEST(GameUtility, FlagsAndUrls) {
    EXPECT_EQ(GameUtility::getFlag(42), "GUI/GUIMinigame/flag/flag42.png");
    EXPECT_EQ(GameUtility::getFlag(43), "GUI/GUIMinigame/flagDefault.png");
    // The last byte is negative where char is signed; it must be taken as unsigned to give %e4.
    EXPECT_EQ(GameUtility::urlEncode("a b-_.~Z9/\xE4"), "a%20b-_.~Z9%2f%e4");
}

TEST(GameUtility, RandomIsTheSeeded48BitGenerator) {
    srand48(1234);
    const long first = lrand48();
    srand48(1234);
    // lrand48 yields 0 to 2^31 - 1, and the divisor is 2^31. The largest draws round up to 2^31 as
    // a float, which is why 1.0 is allowed below.
    EXPECT_EQ(GameUtility::getRandom(), static_cast<float>(first) / 2147483648.0f);
    for (int i = 0; i < 1000; ++i) {
        const float r = GameUtility::getRandom();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
    }
}

class GameTextTest : public TextTest {};

TEST_F(GameTextTest, TeamNames) {
    EXPECT_EQ(GameUtility::getTeam(1), "Viet Nam");
    EXPECT_EQ(GameUtility::getTeam(2), "CZE");  // "Cong hoa Czech" is over 12 bytes
    EXPECT_EQ(GameUtility::getTeam(77), "WC_TEAM_77");
}

TEST_F(GameTextTest, OverUnderLines) {
    struct Case {
        double line;
        int side;
        double odds;
        const char* text;
    };
    // The key carries the fraction and the side, and the whole part fills the next numbers: 2.5 on
    // side 1 gives 1/2, TREN, then 2 and 3. Odds of -0.85 read 85/100, but 0.9 reads 100/90. A
    // line of 2.8 is no quarter, so only the odds remain.
    const Case cases[] = {
        {2.5, 1, -0.85, "TYLETONG21/2TREN|Tai|2|3|@doi|85/100"}, {2.5, 2, 0.9, "TYLETONG21/2DUOI|Xiu|2|3|@doi|100/90"},
        {3, 1, 0, "TYLETONG2TREN|Tai|3|4|@doi|100/0"},           {2.25, 0, 1, "TYLETONG21/4DUOI|Xiu|2|3|@doi|100/100"},
        {2.75, 1, 0.5, "TYLETONG23/4TREN|Tai|2|3|@doi|100/50"},  {2.8, 1, 0.5, "|100/50"},
        {-0.4, 1, 0.5, "TYLETONG2TREN|Tai|0|1|@doi|100/50"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameUtility::getContentSum(c.line, c.side, c.odds), c.text) << c.line;
}

TEST_F(GameTextTest, HandicapLines) {
    struct Case {
        double handicap;
        int side;
        double odds;
        const char* text;
    };
    // From 1 up the key has a 1 before the fraction, and the whole part and its successor are
    // filled in: 1.5 gives 1 and 2. Below 1, @b and @b+1 stay as they are. A handicap of 0 has one
    // key for both sides.
    const Case cases[] = {
        {1.5, 1, -0.85, "TYLECHAP11/2TREN|@tai|1|2|Viet Nam|85/100"},
        {2, 2, 0.9, "TYLECHAP1DUOI|@tai|2|3|Viet Nam|100/90"},
        {0, 1, 0.9, "TYLECHAP0|@tai|@b|@b+1|Viet Nam|100/90"},
        {0, 2, 0.9, "TYLECHAP0|@tai|@b|@b+1|Viet Nam|100/90"},
        {0.25, 1, 0.9, "TYLECHAP1/4TREN|@tai|@b|@b+1|Viet Nam|100/90"},
        {0.75, 2, -0.9, "TYLECHAP3/4DUOI|@tai|@b|@b+1|Viet Nam|90/100"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtility::getContent(c.handicap, c.side, "Viet Nam", c.odds), c.text) << c.handicap;
    }
}

}  // namespace
