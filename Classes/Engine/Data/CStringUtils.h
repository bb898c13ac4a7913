#pragma once

#include <map>
#include <string>
#include <vector>

// Static string chores: placeholder replacement, splitting, short money texts
// with K, M and B, and the text scrambler.
class CStringUtils {
public:
    // Setting that holds the text scrambler's 7-character key, and its default.
    static constexpr const char* kScrambleKeySetting = "string_scramble_key";
    static constexpr const char* kDefaultScrambleKey = "Qv7#pLz";
    static constexpr size_t kScrambleKeyLength = 7;

    // Replaces the first occurrence of `from` by `to`; false when `from` is empty or absent.
    static bool replace(std::string& text, const std::string& from, const std::string& to);
    static bool replace(std::string& text, const std::string& from, int n);
    // Replaces every occurrence of `from`, left to right, never inside an
    // inserted `to`; nothing when `from` is empty.
    static void replaceAll(std::string& text, const std::string& from, const std::string& to);
    static void replaceAll(std::string& text, const std::string& from, int n);
    static void replaceAll(std::string& text, const std::string& from, long long n);
    // The number is written as the shortest text that reads back to it.
    static void replaceAll(std::string& text, const std::string& from, double x);
    // One wide character per byte of `in`, each the byte's value 0..255; true.
    static bool StrToWstr(std::wstring& out, const std::string& in);
    // Appends the pieces of `text` between delimiters to `out` (not cleared):
    // empty pieces are kept, a delimiter at the very end adds none. False and
    // nothing added for a text shorter than two characters.
    static bool split(const std::string& text, char delimiter, std::vector<std::string>& out);
    // "a:1;b:2" to {a: 1, b: 2}; values by atoi, the first value of a key wins,
    // a piece without a value after ":" is skipped.
    static std::map<std::string, int> populateMap(const std::string& text);
    // Decimal text.
    static std::string toString(int n);
    // Byte i XOR byte (i mod 7) of the scrambler key (setting kScrambleKeySetting,
    // default kDefaultScrambleKey); applying it twice gives the text back.
    static std::string xOrString(const std::string& text);
    // `value` counted in `unit`, with up to two decimals, truncated (1250 in 1000: "1.25").
    static std::string getNumberConvert(double value, double unit);
    // Short money text: 1234 "1.23K", 1500000 "1.5M", 1000000000 "1B", 999 "999".
    static std::string convertToString(double value);

    // The scrambler key in use: the setting when it holds exactly 7 bytes, else the default.
    static std::string scrambleKey();
};
