// The bitmap fonts are baked with the letters of the strings files; a text
// added without baking the fonts again would draw with holes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Data/LocalizedString.h"
#include "base/Utf8.h"
#include "scene/BMFontConfiguration.h"

namespace {

// Code points of UTF-8 text; a malformed byte is answered as U+FFFD.
std::vector<uint32_t> codePoints(const std::string& text) {
    std::vector<uint32_t> out;
    stage::decodeUtf8(text, out);
    return out;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FontCoverage, EveryLetterOfEveryLanguageIsInEveryBitmapFont) {
    const std::filesystem::path assets = TOBBLE_ASSET_DIR;
    std::map<std::string, std::string> texts;  // key@file -> text
    for (const char* file : {"Localized_en", "Localized_vi", "Localized_indo"}) {
        const std::string bytes = readAll(assets / "common" / file);
        ASSERT_FALSE(bytes.empty()) << file;
        std::map<std::string, std::string> table;
        ASSERT_GT(parseLocalizedStrings(bytes.data(), bytes.size(), table), 0u) << file;
        for (const auto& [key, value] : table) texts[key + "@" + file] = value;
    }
    int fonts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets / "fonts")) {
        if (entry.path().extension() != ".fnt") continue;
        ++fonts;
        stage::BMFontConfiguration* font =
            stage::BMFontConfiguration::createWithText(readAll(entry.path()), entry.path().parent_path().string());
        ASSERT_NE(font, nullptr) << entry.path();
        for (const auto& [where, text] : texts) {
            for (uint32_t cp : codePoints(text)) {
                if (cp == '\n') continue;
                EXPECT_NE(font->glyph(cp), nullptr)
                    << entry.path().string() << " lacks U+" << std::hex << cp << " of " << where;
            }
        }
    }
    EXPECT_GT(fonts, 0);
}

}  // namespace
