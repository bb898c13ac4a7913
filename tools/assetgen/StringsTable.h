#pragma once

#include <string>
#include <vector>

#include "AssetWriter.h"

namespace assetgen {

enum class StringsLanguage { kVietnamese, kIndonesian, kEnglish };

// One key of the strings files with its Vietnamese, Indonesian and English texts (UTF-8).
struct StringEntry {
    std::string key;
    std::string vi;
    std::string indo;
    std::string en;

    const std::string& text(StringsLanguage language) const;
};

// Every key the game and its framework look up, in file order.
std::vector<StringEntry> stringEntries();

// The text of one strings file: comment lines, then one `"key" = "value";` line
// per entry, in `language`.
std::string stringsFileText(const std::vector<StringEntry>& entries, StringsLanguage language);

// Checks that every entry survives the reader's line syntax (no quote, comment marker
// or line break in a text, no equals sign in a key, keys unique); logs each fault.
bool checkStringEntries(const std::vector<StringEntry>& entries);

// The code points above ASCII used by any text, ascending, without repeats.
std::vector<char32_t> extraCodepoints(const std::vector<StringEntry>& entries);

// Writes "common/Localized_vi", "common/Localized_indo" and "common/Localized_en".
bool writeStringsFiles(AssetWriter& writer, const std::vector<StringEntry>& entries);

}  // namespace assetgen
