#pragma once

#include <string>
#include <vector>

// Static text helpers of the game side: padding and grouping, shortened names,
// levels, dates and clocks, the football betting texts, URL encoding and the
// gameplay's random source. Texts are returned by value.
class GameUtility {
public:
    // As Utility::split: pieces between delimiters, empty ones only with `keepEmpty`.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter, bool keepEmpty);
    // Decimal text.
    static std::string toString(int n);
    // Decimal text with a "0" in front when n <= 9 (7 "07", 12 "12").
    static std::string standartTime(int n);
    // The text when it has at most `maxLength` bytes, else its first
    // maxLength - 2 bytes (none when that is below 0) + "...".
    static std::string standardizeString(std::string text, int maxLength);
    // Digits grouped by three from the right with "." (-123456 "-123.456").
    static std::string standardizeNumber(int n);
    // Level 0..9: how many of the thresholds 1600, 1690, ... 2320 the experience exceeds.
    static int convertExp2Level(int experience);
    // Whole number with a quarter mark: 1.25 "1 1/4", 0.5 " 1/2", -0.75 "- 3/4".
    static std::string getFraction(double value);
    // Local date "%d/%m" of milliseconds since the epoch ("" when it has none).
    static std::string getDate(double milliseconds);
    // Local time "%H:%M".
    static std::string getClock(double milliseconds);
    // Local time and date "%H:%M  %d-%m".
    static std::string getClockDay(double milliseconds);
    // Two decimals, truncated: 1.5 "1.50", -2.25 "-2.25".
    static std::string getDouble(double value);
    // The team's detailed name, or its short name when the detailed one is over 12 bytes.
    static std::string getTeam(int id);
    // What a winning stake returns: stake + |odds| x stake.
    static double getDoubleMoney(double stake, double odds);
    // Over/under line text for side 1 (upper) or any other side (lower).
    static std::string getContentSum(double line, int side, double odds);
    // Handicap line text naming `team`.
    static std::string getContent(double handicap, int side, std::string team, double odds);
    // The flag picture of a team: "GUI/GUIMinigame/flag/flag<id>.png" below 43, else the default flag.
    static std::string getFlag(int id);
    // Letters, digits and - _ . ~ as they are; every other byte as %xx (lower case).
    static std::string urlEncode(const std::string& text);
    // 0..1 from the C library's 48-bit generator (lrand48 / 2^31 in float; can be 1).
    static float getRandom();
    // n (at most 99999) in decimal, padded with "0" in front to five characters.
    static std::string standartNum(int n);

    // The device identifier from the Java side (JNIConnection.getIMEI), also
    // kept in `imei`; empty when the Java method is not found.
    static std::string getIMEI();
    static std::string imei;
};
