#include "LocalizedString.h"

#include <cstdint>
#include <vector>

#include "ScreenUtils.h"
#include "base/Log.h"
#include "io/FileUtils.h"

// Change it through setLanguage; a direct write would leave the former language's texts in
// localizedStrings.
int language = kLanguageEnglish;

std::map<std::string, std::string> localizedStrings;

namespace {

// A carriage return is not a blank, so trimBlanks leaves it at the end of a line that closes with
// CR LF.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view trimLeading(std::string_view text, char c) {
    while (!text.empty() && text.front() == c) text.remove_prefix(1);
    return text;
}

std::string_view trimTrailing(std::string_view text, char c) {
    while (!text.empty() && text.back() == c) text.remove_suffix(1);
    return text;
}

std::string unescapeLineFeeds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by n is converted; other backslashes stay as written. The
        // bounds test covers a backslash at the very end.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

bool parseLocalizedLine(std::string_view line, std::string& key, std::string& value) {
    // A marker anywhere rejects the whole line, even inside a quoted value.
    if (line.find("/*") != std::string_view::npos || line.find("//") != std::string_view::npos ||
        line.find("*/") != std::string_view::npos) {
        return false;
    }
    // The first sign divides the line, so a value may contain further '=' characters but a key may
    // not.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return false;

    // The file writes `"key" = "value";`: the character before the sign is the
    // blank (or the closing quote), so it goes first. A line that starts with
    // the sign has no key text at all.
    std::string_view keyText = line.substr(0, equals);
    if (!keyText.empty()) keyText.remove_suffix(1);
    keyText = trimBlanks(keyText);
    keyText = trimTrailing(trimLeading(keyText, '"'), '"');

    std::string_view valueText = trimBlanks(line.substr(equals + 1));
    valueText = trimTrailing(trimLeading(valueText, '"'), ';');
    // The value ends at the next quote, which also drops whatever follows it. In `"Hello";` the
    // opening quote and the semicolon are already gone, and `Hello"` is cut to `Hello`; with a
    // carriage return after the semicolon, this cut removes both.
    const size_t quote = valueText.find('"');
    if (quote != std::string_view::npos) valueText = valueText.substr(0, quote);

    key.assign(keyText);
    value = unescapeLineFeeds(valueText);
    return true;
}

size_t parseLocalizedStrings(const char* data, size_t size, std::map<std::string, std::string>& table) {
    if (!data) return 0;
    const std::string_view text(data, size);
    size_t added = 0;
    std::string key;
    std::string value;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (parseLocalizedLine(text.substr(start, end - start), key, value)) {
            // emplace leaves an existing entry alone, so the first line for a key wins and repeats
            // are not counted.
            if (table.emplace(key, value).second) ++added;
        }
        // After a last line without a line feed, end is the text's size and start moves past it,
        // which ends the loop.
        start = end + 1;
    }
    return added;
}

void setLanguage(int lang) {
    if (lang == language) return;
    language = lang;
    localizedStrings.clear();
}

int languageForCode(const std::string& code) {
    if (code == "en") return kLanguageEnglish;
    if (code == "vi") return kLanguageVietnamese;
    if (code == "id") return kLanguageIndonesian;
    // The comparison is exact, so "EN" also ends here.
    return -1;
}

const char* languageCode(int lang) {
    if (lang == kLanguageVietnamese) return "vi";
    if (lang == kLanguageIndonesian) return "id";
    return "en";
}

std::string localizedStringsFile(int language) {
    if (language == kLanguageEnglish) return ScreenUtils::fileCommon("Localized_en");
    // Any value other than English and Indonesian selects the Vietnamese file.
    return ScreenUtils::fileCommon(language == kLanguageIndonesian ? "Localized_indo" : "Localized_vi");
}

bool loadLocalizedStrings(int language, std::map<std::string, std::string>& table) {
    stage::FileUtils* files = stage::FileUtils::getInstance();
    const std::string name = localizedStringsFile(language);
    std::vector<uint8_t> bytes;
    if (!files->getFileData(files->fullPathForFilename(name), bytes)) {
        // Every lookup retries a missing file; one line is enough to say so.
        static bool reported = false;
        if (!reported) stage::logAt(stage::LogLevel::kWarning, "localizedString: cannot read %s", name.c_str());
        reported = true;
        return false;
    }
    // The size goes along because the bytes carry no terminator. The result is true even when no
    // line held an entry.
    parseLocalizedStrings(reinterpret_cast<const char*>(bytes.data()), bytes.size(), table);
    return true;
}

std::string localizedString(const char* key, const char* note) {
    if (!key) return std::string();
    // An empty table means nothing was found yet, so a missing file is tried
    // again on the next call.
    if (localizedStrings.empty()) loadLocalizedStrings(language, localizedStrings);
    auto found = localizedStrings.find(key);
    // An unknown key is returned as its own text, so a missing translation shows on screen;
    // GameUtility::getTeam depends on this.
    return found != localizedStrings.end() ? found->second : std::string(key);
}

std::string localizedCount(const char* key, long count, const char* note) {
    if (!key) return std::string();
    if (count == 1 || count == -1) {
        const std::string singular = std::string(key) + "_one";
        if (localizedStrings.empty()) loadLocalizedStrings(language, localizedStrings);
        auto found = localizedStrings.find(singular);
        if (found != localizedStrings.end()) return found->second;
    }
    return localizedString(key, note);
}
