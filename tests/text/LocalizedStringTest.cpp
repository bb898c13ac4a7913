/*
 * Checks the reader of "key" = "value" texts at three levels: a single line, a whole buffer, and
 * lookups in the loaded table. Lookups share the global language and table: the first one loads
 * the file for the current language, and later ones use that table until setLanguage changes it. A
 * load that finds no file leaves the table empty, so a later lookup tries again.
 */
#include <string>

#include "GameTexts.h"
#include "TextTestSupport.h"

namespace {

struct LineCase {
    const char* line;
    bool entry;
    const char* key;
    const char* value;
};

TEST(LocalizedLine, SyntaxQuirks) {
    // A comment marker anywhere rejects the line, even inside a value such as a web address. The
    // first equals sign splits it. The key's last character is dropped unchecked as its closing
    // quote, so abc=x gives "ab", while a value may lack its quotes. A backslash followed by n
    // becomes a line feed.
    const LineCase cases[] = {
        {"\"hello\" = \"Xin chao\";", true, "hello", "Xin chao"},
        {"\"two\" = \"a\\nb\";", true, "two", "a\nb"},
        {"\"url\" = \"http://x.vn\";", false, "", ""},
        {"/* \"a\" = \"b\";", false, "", ""},
        {"\"a\" = \"b\"; */", false, "", ""},
        {"no equals sign here", false, "", ""},
        {"abc=x", true, "ab", "x"},
        {"\"k\"=\"v\";", true, "k", "v"},
        {"\t \"k\" \t= \t\"v\"; \t", true, "k", "v"},
        {"\"k\" = \"v\" trailing;", true, "k", "v"},
        {"\"k\" = \"v\";\r", true, "k", "v"},
        {"\"k\" = \"v\";;;", true, "k", "v"},
        {"\"k\" = \"\";", true, "k", ""},
        {"\"k\" = \"a=b\";", true, "k", "a=b"},
        {"\"k\" = \"no closing quote;", true, "k", "no closing quote"},
        {"\"k\" = \"ends in backslash\\", true, "k", "ends in backslash\\"},
        {"=\"v\";", true, "", "v"},
        {"=", true, "", ""},
        {"\"\" = \"v\";", true, "", "v"},
    };
    for (const LineCase& c : cases) {
        // Preset so that an entry with an empty key or value shows the parser really wrote the
        // empty text.
        std::string key = "unset";
        std::string value = "unset";
        EXPECT_EQ(parseLocalizedLine(c.line, key, value), c.entry) << c.line;
        if (c.entry) {
            EXPECT_EQ(key, c.key) << c.line;
            EXPECT_EQ(value, c.value) << c.line;
        }
    }
}

TEST(LocalizedFile, FirstDefinitionWinsAndLastLineNeedsNoLineFeed) {
    const std::string text = "\"a\" = \"1\";\n\"a\" = \"2\";\r\n\n\"b\" = \"3\";";
    std::map<std::string, std::string> table;
    // Three definitions but two keys: the repeated "a" is not counted.
    EXPECT_EQ(parseLocalizedStrings(text.data(), text.size(), table), 2u);
    EXPECT_EQ(table["a"], "1");
    EXPECT_EQ(table["b"], "3");
}

TEST(LocalizedFile, ReadsExactlyTheGivenBytes) {
    // A NUL inside the data neither ends it nor lets the reader run past it.
    const char bytes[] = {'"', 'a', '"',  ' ', '=', ' ', '"', 'x', '\0', 'y',
                          '"', ';', '\n', '"', 'b', '"', '=', '"', 'z'};
    std::map<std::string, std::string> table;
    EXPECT_EQ(parseLocalizedStrings(bytes, sizeof bytes, table), 2u);
    // The explicit length keeps the NUL; a plain literal would stop after x.
    EXPECT_EQ(table["a"], std::string("x\0y", 3));
    EXPECT_EQ(table["b"], "z");
    // The table still holds a and b, so 0 counts what this call added, not the table's size. The
    // null pointer must not be read despite the length of 10.
    EXPECT_EQ(parseLocalizedStrings(nullptr, 10, table), 0u);
}

class LocalizedStringTest : public TextTest {};

TEST_F(LocalizedStringTest, LooksKeysUpInTheVietnameseFile) {
    EXPECT_EQ(localizedString("hello", "xin chao"), "Xin chao");
    EXPECT_EQ(localizedString("two_lines", ""), "dong mot\ndong hai");
    EXPECT_EQ(localizedString("url", ""), "url");  // a comment line by its "//"
    // Lines are judged one by one with no memory of an open block comment, so an entry between the
    // markers still counts.
    EXPECT_EQ(localizedString("in_block", ""), "read anyway");
    EXPECT_EQ(localizedString("dup", ""), "first");
    EXPECT_EQ(localizedString("ab", ""), "x");
    EXPECT_EQ(localizedString("empty", ""), "");
    // An unknown key is answered by itself, and a null one by empty text.
    EXPECT_EQ(localizedString("missing_key", ""), "missing_key");
    EXPECT_EQ(localizedString(nullptr, ""), "");
}

TEST_F(LocalizedStringTest, LanguageTwoReadsIndonesianAndTheTableStaysOnceLoaded) {
    language = 2;
    EXPECT_EQ(localizedString("hello", ""), "Halo");
    // A bare assignment does not reload, so the Indonesian greeting stays.
    language = 1;
    EXPECT_EQ(localizedString("hello", ""), "Halo");
    // A number with no language of its own falls back to the Vietnamese file.
    EXPECT_EQ(localizedStringsFile(7), "common/Localized_vi");
}

TEST_F(LocalizedStringTest, ChoosingALanguageByCodeReadsItsFile) {
    struct Case {
        const char* code;
        int language;
        const char* file;
        const char* hello;
    };
    // Each case starts with the previous language's table loaded, so a stale table would show up
    // as the wrong greeting. Vietnamese comes last, so the gameText check after the loop runs on
    // its file.
    const Case cases[] = {
        {"en", kLanguageEnglish, "common/Localized_en", "Hello"},
        {"id", kLanguageIndonesian, "common/Localized_indo", "Halo"},
        {"vi", kLanguageVietnamese, "common/Localized_vi", "Xin chao"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(languageForCode(c.code), c.language);
        EXPECT_STREQ(languageCode(c.language), c.code);
        EXPECT_EQ(localizedStringsFile(c.language), c.file);
        setLanguage(c.language);  // a change reads the new file, unlike a bare assignment
        EXPECT_EQ(localizedString("hello", ""), c.hello);
    }
    // Codes must match exactly: upper case or a trailing space is enough to get -1.
    for (const char* bad : {"", "EN", "fr", "vi "}) EXPECT_EQ(languageForCode(bad), -1) << bad;
    // A game text the file lacks is the English one, never its key.
    EXPECT_EQ(gameText(game_texts::kScore), "SCORE: ");
}

TEST_F(LocalizedStringTest, MissingFileAnswersKeysAndIsTriedAgain) {
    useEmptyRoot();
    // The second argument is not used as a fallback, so the "ngay" found at the end comes from the
    // file.
    EXPECT_EQ(localizedString("Text_time_day", "ngay"), "Text_time_day");
    EXPECT_TRUE(localizedStrings.empty());
    useFixtureRoot();
    EXPECT_EQ(localizedString("Text_time_day", "ngay"), "ngay");
}

}  // namespace
