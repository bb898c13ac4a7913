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
#include "scene/BMFontConfiguration.h"

namespace {

// Code points of UTF-8 text; a malformed byte is answered as U+FFFD.
std::vector<uint32_t> codePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x6  ? 1
                          : (lead >> 4) == 0xE  ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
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
