/*
 * Turns the text of the page's address into plain option values and picks the starting language.
 * The parsers keep no state between calls and take values as written, without percent-decoding. A
 * refused value leaves its field as it was and parsing goes on, so one bad parameter does not cost
 * the others.
 */
#include "WebOptions.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/Log.h"

namespace {

// A whole number within [low, high], the entire text; false otherwise.
bool readWhole(const std::string& text, long low, long high, long& out) {
    // strtol would skip leading blanks; the address has none in a number.
    if (text.empty() || text.size() > 20 || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-'))
        return false;
    // strtol reports overflow only through errno, which it does not clear itself, so it is reset
    // first. The end pointer must reach the end of the text: "12a" stops early and a lone "-"
    // converts nothing, so both fail and out stays untouched.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// An example's name: 1 to 32 lower-case ASCII letters.
bool isPlainName(const std::string& text) {
    if (text.empty() || text.size() > 32) return false;
    for (char c : text)
        if (c < 'a' || c > 'z') return false;
    return true;
}

// The game's code for a language tag ("vi-VN" gives "vi"; "in" is Indonesian's
// old code), or empty when the game does not have it.
std::string gameLanguage(const std::string& tag) {
    // Only the part before the first '-' or '_' counts, in lower case, so "EN_us" gives "en",
    // while "eng" matches nothing.
    std::string primary;
    for (char c : tag) {
        if (c == '-' || c == '_') break;
        primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (primary == "en" || primary == "vi" || primary == "id") return primary;
    if (primary == "in") return "id";
    return std::string();
}

}  // namespace

std::string pickWebLanguage(const std::string& fromAddress, const std::string& stored, const std::string& preferred) {
    // A choice that yields no code falls through to the next source instead of ending the search.
    for (const std::string& chosen : {fromAddress, stored}) {
        const std::string code = gameLanguage(chosen);
        if (!code.empty()) return code;
    }
    size_t at = 0;
    // For "fr-FR, vi-VN" the first tag gives no code, the second loses its leading blank and gives
    // "vi". The test allows at to equal the size, where substr still returns an empty tag; the
    // step past the last tag then ends the loop.
    while (at <= preferred.size()) {
        size_t end = preferred.find(',', at);
        if (end == std::string::npos) end = preferred.size();
        std::string tag = preferred.substr(at, end - at);
        while (!tag.empty() && tag.front() == ' ') tag.erase(tag.begin());
        const std::string code = gameLanguage(tag);
        if (!code.empty()) return code;
        at = end + 1;
    }
    return "en";
}

WebOptions parseWebOptions(const std::string& query) {
    WebOptions options;
    size_t at = !query.empty() && query[0] == '?' ? 1 : 0;
    while (at < query.size()) {
        size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        // Moving on before the pair is examined lets every branch below simply finish. In
        // "seed=3&step=fixed" the first pair ends at 6 and the next starts at 7.
        at = end + 1;
        // Only the first '=' splits, so later ones stay in the value. Without one the whole pair
        // is the key and the value is empty, which makes a bare "seed" end in the warning.
        const size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : pair.substr(equals + 1);
        long number = 0;
        if (key == "seed") {
            if (readWhole(value, LONG_MIN, LONG_MAX, number)) {
                // A separate flag is needed because every long, 0 included, is a valid seed. When
                // the key repeats, the last valid value wins.
                options.hasSeed = true;
                options.seed = number;
            } else {
                stage::logAt(stage::LogLevel::kWarning, "web: the seed '%s' is not a whole number; ignored",
                             value.c_str());
            }
        } else if (key == "step") {
            if (value == "fixed")
                options.fixedStep = true;
            else
                stage::logAt(stage::LogLevel::kWarning, "web: unknown step '%s'; ignored", value.c_str());
        } else if (key == "lang") {
            // The match is exact, unlike in gameLanguage: "EN" and "vi-VN" are refused here.
            if (value == "en" || value == "vi" || value == "id")
                options.language = value;
            else
                stage::logAt(stage::LogLevel::kWarning, "web: the language '%s' is not en, vi or id; ignored",
                             value.c_str());
        } else if (key == "frames") {
            // The lower bound of 1 keeps 0, the field's default, for an address without a valid
            // count, and makes the cast to unsigned lossless.
            if (readWhole(value, 1, LONG_MAX, number))
                options.stopAfter = static_cast<unsigned long>(number);
            else
                stage::logAt(stage::LogLevel::kWarning,
                             "web: the frame count '%s' is not a whole number above 0; ignored", value.c_str());
        } else if (key == "example") {
            if (isPlainName(value))
                options.example = value;
            else
                stage::logAt(stage::LogLevel::kWarning, "web: '%s' is not an example's name; ignored", value.c_str());
        }
    }
    return options;
}

WebHashOptions parseWebHash(const std::string& hash) {
    WebHashOptions out;
    const std::string text = !hash.empty() && hash[0] == '#' ? hash.substr(1) : hash;
    static constexpr const char* kReplay = "replay=";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Everything after it is the code, even an '&'; "daily" must be the whole text.
    if (text.rfind(kReplay, 0) == 0) {
        out.replay = text.substr(std::char_traits<char>::length(kReplay));
    } else if (text == "daily") {
        out.daily = true;
    }
    return out;
}
