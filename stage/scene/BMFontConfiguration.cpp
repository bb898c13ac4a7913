/*
 * Parses the text form of a bitmap font description into glyph, kerning and page tables, and
 * shares one retained result per full path through a cache. Text goes from create or
 * createWithText to initWithText, which cuts it into lines for parseLine; that acts on six tags
 * and ignores other lines. Parsing is lenient: a bad line is skipped and a bad number reads as 0,
 * and only at the end is the font judged usable or not. The lookups then read the finished tables.
 */
#include "scene/BMFontConfiguration.h"

#include <algorithm>
#include <string_view>

#include "base/EngineContext.h"
#include "base/Log.h"
#include "base/RetainedMap.h"
#include "io/FileUtils.h"

namespace stage {

namespace {

// Above every code point, and small enough that sums of offsets cannot overflow.
constexpr long kNumberLimit = 1 << 24;

std::unordered_map<std::string, BMFontConfiguration*>& cacheMap() {
    // Never destroyed: what it holds stays reachable until the process ends.
    static auto* map = [] {
        // Runs once, on the first use of the cache, and registers the purge with the engine
        // context together with the creation of the map.
        engine().adopt(EngineContext::kFontConfigurationSlot, [] { BMFontConfiguration::purgeCache(); });
        return new std::unordered_map<std::string, BMFontConfiguration*>();
    }();
    return *map;
}

// Counting the carriage return as a space lets files with CRLF line ends parse like those with
// plain line feeds.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads an integer at the start of `text`; anything else gives 0. Clamped.
long parseNumber(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Clamping after each digit keeps the next multiplication small: 99999999 reaches 9999999,
        // then stops at 16777216 instead of growing. Reading ends at the first character that is
        // not a digit, so "12px" gives 12 and "1.5" gives 1.
        value = std::min(value * 10 + (text[i] - '0'), kNumberLimit);
    }
    return negative ? -value : value;
}

// The `key=value` pairs of one line after its tag; a value may be quoted.
struct Pairs {
    // Views into the parsed line, not copies: they are valid only as long as that line's string
    // lives.
    std::vector<std::pair<std::string_view, std::string_view>> items;

    void parse(std::string_view line) {
        items.clear();
        size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && isSpace(line[i])) ++i;
            size_t keyStart = i;
            while (i < line.size() && !isSpace(line[i]) && line[i] != '=') ++i;
            std::string_view key = line.substr(keyStart, i - keyStart);
            // No space is allowed around the equals sign. In "x = 5" the x is dropped as a bare
            // word, the lone sign has an empty key and is not stored, and the 5 is another bare
            // word.
            if (i >= line.size() || line[i] != '=') {
                if (key.empty() && i < line.size()) ++i;
                continue;  // a bare word
            }
            ++i;  // '='
            std::string_view value;
            if (i < line.size() && line[i] == '"') {
                size_t end = line.find('"', i + 1);
                // A missing closing quote makes the value run to the end of the line. The index
                // then ends up one past the size, which the loop conditions accept as finished.
                if (end == std::string_view::npos) end = line.size();
                value = line.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                size_t start = i;
                while (i < line.size() && !isSpace(line[i])) ++i;
                value = line.substr(start, i - start);
            }
            if (!key.empty()) items.emplace_back(key, value);
        }
    }
    // The first pair with the key wins. The fallback covers only an absent key; a key whose value
    // is not a number gives 0.
    long number(std::string_view key, long fallback = 0) const {
        for (const auto& item : items)
            if (item.first == key) return parseNumber(item.second);
        return fallback;
    }
    bool has(std::string_view key) const {
        return std::any_of(items.begin(), items.end(), [&](const auto& item) { return item.first == key; });
    }
    std::string_view text(std::string_view key) const {
        for (const auto& item : items)
            if (item.first == key) return item.second;
        return {};
    }
};

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Keeps the trailing slash, so a page's file name can be appended directly: "fonts/a.fnt"
    // gives "fonts/", and a path without a slash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fntFile);
    std::string text = FileUtils::getInstance()->getStringFromFile(fullPath);
    // An empty file is treated like one that cannot be read.
    if (text.empty()) {
        logAt(LogLevel::kWarning, "BMFontConfiguration: cannot read %s", fntFile.c_str());
        return nullptr;
    }
    auto* config = new BMFontConfiguration();
    config->_name = fntFile;
    if (!config->initWithText(text, folderOf(fullPath))) {
        logAt(LogLevel::kWarning, "BMFontConfiguration: %s is not a usable bitmap font", fntFile.c_str());
        // The object has not been autoreleased yet, so it is deleted directly here.
        delete config;
        return nullptr;
    }
    // The caller gets an autoreleased object and must retain it to keep it.
    config->autorelease();
    return config;
}

BMFontConfiguration* BMFontConfiguration::createWithText(const std::string& text, const std::string& folder) {
    auto* config = new BMFontConfiguration();
    config->_name = "(text)";
    if (!config->initWithText(text, folder)) {
        logAt(LogLevel::kWarning, "BMFontConfiguration: not a usable bitmap font");
        delete config;
        return nullptr;
    }
    config->autorelease();
    return config;
}

BMFontConfiguration* BMFontConfiguration::cached(const std::string& fntFile) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fntFile);
    auto& map = cacheMap();
    // Keyed by full path, so different names that resolve to the same file share one
    // configuration.
    auto found = map.find(fullPath);
    if (found != map.end()) return found->second;
    BMFontConfiguration* config = create(fullPath);
    // Failures are not stored, so each later request for the same file tries to read it again.
    if (!config) return nullptr;
    // This reference belongs to the cache and is the one purgeCache gives up; a caller that needs
    // the font beyond a purge must retain it.
    config->retain();
    map.emplace(fullPath, config);
    return config;
}

void BMFontConfiguration::purgeCache() { releaseAllValues(cacheMap()); }

size_t BMFontConfiguration::cacheSize() { return cacheMap().size(); }

bool BMFontConfiguration::initWithText(const std::string& text, const std::string& folder) {
    _lineHeight = _base = _scaleW = _scaleH = 0;
    _hasCommon = false;
    _pages.clear();
    _glyphs.clear();
    _kernings.clear();
    // -1 stands for "no count given". The line counts start at 0 and can never be below it, so a
    // font without chars or kernings lines is not reported as short.
    _declaredChars = _declaredKernings = -1;
    _charLines = _kerningLines = 0;

    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The last line may lack a line feed; end is then the text size, and start moves one past
        // it, which ends the loop.
        if (end == std::string::npos) end = text.size();
        parseLine(text.substr(start, end - start), folder);
        start = end + 1;
    }
    // Pages can be empty strings where an id was skipped, so the size of the list alone does not
    // prove that there is a page to draw from.
    bool anyPage = std::any_of(_pages.begin(), _pages.end(), [](const std::string& p) { return !p.empty(); });
    const bool usable = _hasCommon && _lineHeight > 0 && anyPage && !_glyphs.empty();
    // A font cut short still draws, without the glyphs it lost: say so once,
    // here, rather than leave labels silently missing letters.
    const bool endsMidLine = !text.empty() && text.back() != '\n';
    _truncated = endsMidLine || _charLines < _declaredChars || _kerningLines < _declaredKernings;
    if (usable && _truncated) {
        logAt(LogLevel::kWarning, "BMFontConfiguration: %s ends early: %ld of %ld glyphs, %ld of %ld kernings%s",
              _name.c_str(), _charLines, std::max(_declaredChars, _charLines), _kerningLines,
              std::max(_declaredKernings, _kerningLines), endsMidLine ? ", last line cut" : "");
    }
    return usable;
}

// Returns true only the first time a code point is passed in, which lets a caller report each
// missing glyph once.
bool BMFontConfiguration::noteMissingGlyph(uint32_t codePoint) { return _reportedMissing.insert(codePoint).second; }

void BMFontConfiguration::parseLine(const std::string& line, const std::string& folder) {
    std::string_view view(line);
    size_t i = 0;
    while (i < view.size() && isSpace(view[i])) ++i;
    size_t tagEnd = i;
    while (tagEnd < view.size() && !isSpace(view[tagEnd])) ++tagEnd;
    std::string_view tag = view.substr(i, tagEnd - i);
    // Leaves before the pairs are split, so blank lines and other tags cost no allocation for
    // them.
    if (tag != "char" && tag != "kerning" && tag != "common" && tag != "page" && tag != "chars" && tag != "kernings")
        return;

    Pairs pairs;
    pairs.parse(view.substr(tagEnd));
    if (tag == "chars") {
        _declaredChars = pairs.number("count", -1);
    } else if (tag == "kernings") {
        _declaredKernings = pairs.number("count", -1);
    } else if (tag == "char") {
        // Counted before the id is checked: the count is compared with the declared number of
        // lines to detect a cut file, and a line with a bad id is still present.
        ++_charLines;
        long id = pairs.number("id", -1);
        if (id < 0 || id > static_cast<long>(kMaxCodePoint)) return;
        BMFontGlyph glyph;
        glyph.id = static_cast<uint32_t>(id);
        // Negative positions and sizes become 0. The clamp in parseNumber stops at 2 to the power
        // of 24, up to which a float holds every integer exactly, so the casts lose nothing.
        glyph.rect = Rect(static_cast<float>(std::max(0L, pairs.number("x"))),
                          static_cast<float>(std::max(0L, pairs.number("y"))),
                          static_cast<float>(std::max(0L, pairs.number("width"))),
                          static_cast<float>(std::max(0L, pairs.number("height"))));
        glyph.xOffset = static_cast<int>(pairs.number("xoffset"));
        glyph.yOffset = static_cast<int>(pairs.number("yoffset"));
        glyph.xAdvance = static_cast<int>(pairs.number("xadvance"));
        // An out-of-range page is pulled to the nearest valid number instead of losing the glyph;
        // the page itself may still have no file.
        glyph.page = static_cast<int>(std::clamp(pairs.number("page"), 0L, static_cast<long>(kMaxPages - 1)));
        // A repeated id replaces the earlier glyph.
        _glyphs[glyph.id] = glyph;
    } else if (tag == "kerning") {
        ++_kerningLines;
        long first = pairs.number("first", -1);
        long second = pairs.number("second", -1);
        if (first < 0 || second < 0 || first > static_cast<long>(kMaxCodePoint) ||
            second > static_cast<long>(kMaxCodePoint))
            return;
        // The first code point fills the upper 32 bits and the second the lower, so order matters:
        // 65 then 86 gives 279172874326, a different key from 86 then 65. The lookup in kerning
        // must build its key the same way.
        uint64_t key = (static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second);
        _kernings[key] = static_cast<int>(pairs.number("amount"));
    } else if (tag == "common") {
        _hasCommon = true;
        _lineHeight = static_cast<int>(pairs.number("lineHeight"));
        _base = static_cast<int>(pairs.number("base"));
        _scaleW = static_cast<int>(pairs.number("scaleW"));
        _scaleH = static_cast<int>(pairs.number("scaleH"));
    } else {  // page
        long id = pairs.has("id") ? pairs.number("id") : 0;
        std::string_view file = pairs.text("file");
        if (id < 0 || id >= kMaxPages || file.empty()) return;
        // Pages may come in any order. An id of 2 on an empty list makes three entries, with 0 and
        // 1 left empty until their own lines arrive.
        if (_pages.size() <= static_cast<size_t>(id)) _pages.resize(static_cast<size_t>(id) + 1);
        _pages[static_cast<size_t>(id)] = folder + std::string(file);
    }
}

// The pointer leads into this object's own table, so it must not outlive the configuration; null
// means the font has no such glyph.
const BMFontGlyph* BMFontConfiguration::glyph(uint32_t codePoint) const {
    auto found = _glyphs.find(codePoint);
    return found == _glyphs.end() ? nullptr : &found->second;
}

int BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
    // Fonts without kerning skip the hashing for each pair of letters. An unlisted pair also gives
    // 0, so callers can add the result without a check.
    if (_kernings.empty()) return 0;
    auto found = _kernings.find((static_cast<uint64_t>(first) << 32) | second);
    return found == _kernings.end() ? 0 : found->second;
}

}  // namespace stage
