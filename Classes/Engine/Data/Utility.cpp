/*
 * Formats numbers and durations for display, splits and replaces text, scrambles buffers and finds
 * textures. What outlives a call here is the static map of full paths in createTexture, emptied
 * when the file look-up generation changes. xOrData fetches its key through scrambleKey on each
 * call, so a changed setting takes effect at once. The worded duration takes its unit words from
 * localizedCount, whereas the clock form is digits alone.
 */
#include "Utility.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string_view>

#include "LocalizedString.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/UserDefault.h"
#include "render/TextureCache.h"

namespace {

std::string unitPart(int number, const char* key, const char* note) {
    return std::to_string(number) + " " + localizedCount(key, number, note);
}

std::string twoDigits(long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Peels three digits off the right on each turn and puts them in front of the result. For 1005 the
// first group is 5 with 1 left over, padded to "005"; the next group is 1, giving "1.005".
std::string Utility::pointNumber(double value) {
    if (value == 0 || !std::isfinite(value)) return "0";
    double a = std::fabs(value);
    std::string result;
    while (a > 0) {
        // fmod is exact, so each group stays within 0..999 however large a is.
        const double r = std::fmod(a, 1000);
        const double q = std::floor(a / 1000);
        const int group = static_cast<int>(r);
        std::string text = convertIntLongToString(group);
        // A group is padded only when more digits stand to its left, so the leading group gets no
        // zeros.
        if (q > 0) {
            if (group < 10) {
                text = "00" + text;
            } else if (group < 100) {
                text = "0" + text;
            }
        }
        result = result.empty() ? text : text + "." + result;
        a = q;
    }
    return value < 0 ? "-" + result : result;
}

// The stream's default precision is six significant digits, so the groups of at most 999 that
// pointNumber passes come out in full.
std::string Utility::convertIntLongToString(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Utility::getNameImageByTypeItem(std::string name) { return name + ".png"; }

int Utility::randomBetween(int from, int count) {
    if (count <= 0) {
        stage::logAt(stage::LogLevel::kWarning, "Utility::randomBetween: count %d is not positive", count);
        return from;
    }
    // In 64 bits so that from + offset cannot overflow; the result wraps as an int would.
    return static_cast<int>(static_cast<long long>(from) + lrand48() % count);
}

// Hours are not wrapped into days, so 90000 seconds gives "25:00:00". Negative input leaves no
// part above zero and gives "0".
std::string Utility::convertToStringTime(long seconds) {
    const long s = seconds % 60;
    const long m = (seconds / 60) % 60;
    const long h = seconds / 3600;
    if (h > 0) return std::to_string(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
    if (m > 0 || s > 0) return twoDigits(m) + ":" + twoDigits(s);
    return "0";
}

std::string Utility::convertToStringTime2(int seconds) {
    const int d = seconds / 86400;
    int h = (seconds / 3600) % 24;
    const int m = (seconds / 60) % 60;
    const int s = seconds % 60;
    std::string text;
    if (d > 0) text += unitPart(d, "Text_time_day", "ngay");
    if (h > 0) {
        // 93900 seconds is 1 day, 2 hours and 5 minutes, so it is shown as 1 day and 3 hours.
        if (d > 0) {
            // Days and hours are shown alone: the minutes round the hours up.
            if (m > 0) ++h;
            return text + unitPart(h, "Text_time_hour", "gio");
        }
        text += unitPart(h, "Text_time_hour", "gio");
    }
    if (m > 0) {
        text += unitPart(m, "Text_time_minute", "phut") + " ";
        // Seconds are dropped once hours and minutes are both shown: 3725 gives 1 hour and 2
        // minutes, while 65 gives 1 minute and 5 seconds.
        if (h > 0) return text;
    }
    if (s > 0) text += unitPart(s, "Text_time_second", "giay");
    return text.empty() ? "0" : text;
}

std::string Utility::scrambleKey() {
    const std::string key =
        stage::UserDefault::getInstance()->getStringForKey(kScrambleKeySetting, kDefaultScrambleKey);
    // xOrData indexes the key modulo kScrambleKeyLength, so a shorter setting would be read past
    // its end.
    if (key.size() == kScrambleKeyLength) return key;
    stage::logAt(stage::LogLevel::kWarning, "Utility: setting %s is not %zu bytes long; using the built-in key",
                 kScrambleKeySetting, kScrambleKeyLength);
    return kDefaultScrambleKey;
}

// XOR undoes itself: a second call with the same key and the same starting byte restores the data.
// The key position restarts at 0 on each call, so a buffer handled in pieces matches one handled
// whole only if each piece starts at a multiple of 14.
void Utility::xOrData(unsigned char* data, int length) {
    if (!data || length <= 0) return;
    const std::string key = scrambleKey();
    for (int i = 0; i < length; ++i)
        data[i] ^= static_cast<unsigned char>(key[static_cast<size_t>(i) % kScrambleKeyLength]);
}

stage::Texture2D* Utility::createTexture(const char* name) {
    if (!name || !*name) return nullptr;
    // Names found before, with their full paths: a picture made again (each
    // obstacle makes several) looks nothing up on disk and builds no string.
    static std::map<std::string, std::string, std::less<>> found;
    static unsigned int generation = 0;
    // Must run before the find below: clearing invalidates iterators, and a path stored under an
    // older generation may no longer be the right one.
    if (generation != stage::FileUtils::getLookupGeneration()) {
        found.clear();
        generation = stage::FileUtils::getLookupGeneration();
    }
    auto known = found.find(std::string_view(name));
    if (known == found.end()) {
        stage::FileUtils* files = stage::FileUtils::getInstance();
        std::string fullPath = files->fullPathForFilename(name);
        // fullPathForFilename hands an unknown name back unchanged. A picture
        // whose dense variant alone is there is read from that one.
        if (fullPath.empty() ||
            (!files->isFileExist(fullPath) && !files->isFileExist(stage::TextureCache::denseName(fullPath)))) {
            stage::logAt(stage::LogLevel::kWarning, "Utility::createTexture: no file %s", name);
            // A miss is not stored, so each call for a missing name repeats the look-up and the
            // log line.
            return nullptr;
        }
        known = found.emplace(name, std::move(fullPath)).first;
    }
    stage::TextureCache* cache = stage::TextureCache::getInstance();
    // Asks the cache by full path first; addImage is reached only when no texture is held under
    // that key.
    if (stage::Texture2D* cached = cache->textureForKey(known->second)) return cached;
    return cache->addImage(known->second);
}

std::string Utility::replaceString(std::string text, std::string from, std::string to) {
    if (from.empty()) return text;
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> Utility::split(const std::string& text, const std::string& delimiter, bool keepEmpty) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    // Each turn takes the text from start to the next delimiter, or to the end when none is left.
    // "a,,b" split at "," gives "a", "", "b" with keepEmpty and "a", "b" without. A delimiter at
    // the very end leaves start equal to the text size, where substr still validly returns an
    // empty last piece.
    size_t start = 0;
    while (true) {
        const size_t at = text.find(delimiter, start);
        const size_t end = at == std::string::npos ? text.size() : at;
        std::string piece = text.substr(start, end - start);
        if (keepEmpty || !piece.empty()) pieces.push_back(std::move(piece));
        if (at == std::string::npos) break;
        start = at + delimiter.size();
    }
    return pieces;
}

bool Utility::checkMaintain() { return false; }

bool Utility::parseMaintain(std::string text) { return false; }

// libcurl may deliver a body in several chunks, so each is appended by byte count, which also
// keeps zero bytes. Returning the full count tells it to go on.
size_t curl_write(void* data, size_t size, size_t count, std::string* out) {
    if (!out || !data) return 0;
    const size_t bytes = size * count;
    out->append(static_cast<const char*>(data), bytes);
    return bytes;
}
