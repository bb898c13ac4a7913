#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// The languages of the strings files.
constexpr int kLanguageEnglish = 0;
constexpr int kLanguageVietnamese = 1;
constexpr int kLanguageIndonesian = 2;

// Selects the strings file: 0 (the default) "Localized_en", 2
// "Localized_indo", anything else "Localized_vi".
extern int language;

// Key to text for the current language, filled by the first localizedString
// call that finds entries and kept for the whole process.
extern std::map<std::string, std::string> localizedStrings;

// The text of `key` in the current language, or `key` itself when there is
// none (an empty stored text is returned as it is). Loads the strings file
// while the table is empty. `note` is for the reader of the calling code only.
std::string localizedString(const char* key, const char* note);

// The text of `key` for `count` things: for a count of one the key's
// singular form, `key` + "_one", where the strings file has one, else the
// text of `key` ("1 day" beside "2 days"; languages without a plural give
// both keys the same word).
std::string localizedCount(const char* key, long count, const char* note);

// Makes `lang` the current language; a change empties the table, so the next
// lookup reads that language's file.
void setLanguage(int lang);

// The language of a short code, "en", "vi" or "id"; -1 for anything else.
int languageForCode(const std::string& code);
// The short code of a language ("en" for any value that is not 1 or 2).
const char* languageCode(int lang);

// The strings file for `language`, as a name for the file utilities ("common/Localized_vi").
std::string localizedStringsFile(int language);

// Fills `table` from the strings file for `language`; false (one log line) when
// the file cannot be read. Returns true for a readable file even without entries.
bool loadLocalizedStrings(int language, std::map<std::string, std::string>& table);

// Reads one line of a strings file. True with `key` and `value` for an entry;
// false for a comment line (holding "/*", "//" or "*/") or a line without "=".
bool parseLocalizedLine(std::string_view line, std::string& key, std::string& value);

// Reads the `size` bytes at `data` as a strings file, line by line, into
// `table`; a key already in the table keeps its text. Returns the number of
// entries added. `data` may hold any bytes and need not end in a line feed.
size_t parseLocalizedStrings(const char* data, size_t size, std::map<std::string, std::string>& table);
