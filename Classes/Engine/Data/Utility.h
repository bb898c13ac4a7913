#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace stage {
class Texture2D;
}

// Number, duration and buffer helpers of the framework layer, and the texture
// look-up of the widgets. One instance is made at start-up (the global
// `utility`); it holds no state.
class Utility {
public:
    // Setting that holds the buffer scrambler's 14-character key, and its default.
    static constexpr const char* kScrambleKeySetting = "data_scramble_key";
    static constexpr const char* kDefaultScrambleKey = "Kd2!vR8qLm5#Tz";
    static constexpr size_t kScrambleKeyLength = 14;

    Utility() = default;
    virtual ~Utility() = default;

    // Digits grouped by three with "." (1234567 "1.234.567", -2500 "-2.500");
    // the fraction is dropped; a value that is not finite gives "0".
    std::string pointNumber(double value);
    // The value as a default-formatted output stream writes it (1234567 "1.23457e+06").
    std::string convertIntLongToString(double value);
    // `name` + ".png".
    std::string getNameImageByTypeItem(std::string name);
    // from + a random value 0..count-1 from the 48-bit generator; `from` when count <= 0.
    int randomBetween(int from, int count);
    // Clock text: "1:02:05", "01:05", "00:07", or "0".
    std::string convertToStringTime(long seconds);
    // Duration with the unit words of the strings file ("Text_time_day" ...); "0" for none.
    std::string convertToStringTime2(int seconds);
    // Byte i XOR byte (i mod 14) of the buffer key (setting kScrambleKeySetting,
    // default kDefaultScrambleKey), in place; nothing for null or length <= 0.
    void xOrData(unsigned char* data, int length);
    // The texture cache's texture for the file (loaded now if needed), or null
    // when the file is not found or cannot be decoded. Owned by the cache.
    stage::Texture2D* createTexture(const char* name);
    // `text` with the first `from` replaced by `to`; `text` unchanged when
    // `from` is empty or absent.
    std::string replaceString(std::string text, std::string from, std::string to);
    // The pieces of `text` between delimiters, empty ones only with
    // `keepEmpty`; an empty delimiter gives the whole text.
    std::vector<std::string> split(const std::string& text, const std::string& delimiter, bool keepEmpty);
    // No maintenance state is reported: false.
    bool checkMaintain();
    bool parseMaintain(std::string text);

    // The buffer key in use: the setting when it holds exactly 14 bytes, else the default.
    static std::string scrambleKey();
};

// libcurl write call-back: appends size x count bytes to `out`; returns how
// many bytes it took (0 for a null string, which makes libcurl stop).
size_t curl_write(void* data, size_t size, size_t count, std::string* out);
