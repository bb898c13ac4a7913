// The page's address options: what is read, and what is refused with a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebOptions.h"
#include "support/LogLines.h"

namespace {

// One query and what it must parse to. `hasSeed` tells an absent seed from a seed of 0, and
// `example` has a default so that rows without one can leave it out.
struct Case {
    const char* query;
    bool hasSeed;
    long seed;
    bool fixedStep;
    unsigned long stopAfter;
    int warnings;
    const char* example = "";
};

TEST(WebOptionsTest, ReadsTheQueryAndRefusesWhatIsNotANumber) {
    // The leading "?" is optional, and empty parts and unknown names pass without a warning. A
    // number must fill its whole value: trailing letters, a leading space or an overflow each cost
    // one warning. A refused value leaves an earlier good one standing, so "seed=3&seed=x" keeps 3
    // and warns once.
    const std::vector<Case> cases = {
        {"", false, 0, false, 0, 0},
        {"?", false, 0, false, 0, 0},
        {"?seed=42", true, 42, false, 0, 0},
        {"seed=-7&step=fixed&frames=180", true, -7, true, 180, 0},
        {"?seed=12abc", false, 0, false, 0, 1},
        {"?seed=", false, 0, false, 0, 1},
        {"?seed", false, 0, false, 0, 1},
        {"?seed=99999999999999999999", false, 0, false, 0, 1},
        {"?seed= 5", false, 0, false, 0, 1},
        {"?frames=0&step=slow", false, 0, false, 0, 2},
        {"?other=1&&seed=3&seed=x", true, 3, false, 0, 1},
        {"?example=avatars&frames=60", false, 0, false, 60, 0, "avatars"},
        // Only plain names: nothing that could reach a path or the page's markup.
        {"?example=../index", false, 0, false, 0, 1},
        {"?example=%3Cb%3E", false, 0, false, 0, 1},
        {"?example=Lobby", false, 0, false, 0, 1},
        {"?example=", false, 0, false, 0, 1},
        {"?example=lobby&example=x1", false, 0, false, 0, 1, "lobby"},
    };
    for (const Case& c : cases) {
        // Made anew for each row and before the parse, so the count belongs to this query alone;
        // lines below warning level are not counted.
        LogLines log(stage::LogLevel::kWarning);
        const WebOptions options = parseWebOptions(c.query);
        EXPECT_EQ(options.hasSeed, c.hasSeed) << c.query;
        EXPECT_EQ(options.seed, c.seed) << c.query;
        EXPECT_EQ(options.fixedStep, c.fixedStep) << c.query;
        EXPECT_EQ(options.stopAfter, c.stopAfter) << c.query;
        EXPECT_EQ(options.example, c.example) << c.query;
        EXPECT_EQ(static_cast<int>(log.lines.size()), c.warnings) << c.query;
    }
}

TEST(WebOptionsTest, TheFragmentAsksForAReplayOrTheDailyBoard) {
    // The leading "#" is optional here too. "daily" must be the whole fragment, so "#dailyx" asks
    // for nothing, and "replay" counts only with its "=".
    const struct {
        const char* hash;
        const char* replay;
        bool daily;
    } cases[] = {
        {"", "", false},
        {"#replay=AQ-_x", "AQ-_x", false},
        {"replay=AQ", "AQ", false},
        {"#replay=", "", false},
        {"#daily", "", true},
        {"#dailyx", "", false},
        {"#replayAQ", "", false},
        {"#other=1", "", false},
    };
    for (const auto& c : cases) {
        const WebHashOptions options = parseWebHash(c.hash);
        EXPECT_EQ(options.replay, c.replay) << c.hash;
        EXPECT_EQ(options.daily, c.daily) << c.hash;
    }
}

TEST(WebOptionsTest, TheLanguageComesFromTheAddressTheStoredChoiceOrTheBrowser) {
    LogLines log(stage::LogLevel::kWarning);
    EXPECT_EQ(parseWebOptions("?lang=vi&seed=1").language, "vi");
    EXPECT_EQ(parseWebOptions("?lang=fr").language, "");
    EXPECT_EQ(parseWebOptions("?lang=VI").language, "");
    // One collector spans the three parses: "vi" adds no line, while "fr" and the upper-case "VI"
    // add one each.
    EXPECT_EQ(log.lines.size(), 2u);

    struct Pick {
        const char* address;
        const char* stored;
        const char* preferred;
        const char* expected;
    };
    // The order is address, stored choice, browser list, then "en". The list is tried from the
    // left by the part before the hyphen: "fr-FR, vi-VN, en-US" passes over fr and stops at vi.
    // Case does not matter there, unlike in the address, so "ID" gives "id".
    const Pick picks[] = {
        {"", "", "", "en"},          {"", "", "fr-FR, vi-VN, en-US", "vi"},  // the first the game has
        {"", "", "in-ID,en", "id"},                                          // Indonesian's old code
        {"", "", "ID", "id"},        {"", "", "de,fr", "en"},
        {"", "id", "vi-VN", "id"},    // a choice made in the game stands
        {"en", "id", "vi-VN", "en"},  // the address over everything
        {"", "xx", "vi", "vi"},       // a stored code the game lacks is passed over
    };
    for (const Pick& p : picks)
        EXPECT_EQ(pickWebLanguage(p.address, p.stored, p.preferred), p.expected)
            << p.address << " / " << p.stored << " / " << p.preferred;
}

}  // namespace
