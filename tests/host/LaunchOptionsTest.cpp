/*
 * Pins what the command line, a replay argument and a taps text turn into, and how bad input is
 * refused. The option tests go through a small helper that supplies the program name, then look at
 * the parse result, the filled options or the error text. Refusals are tables of an input and a
 * piece of the expected message, so wording outside that piece can change freely. The taps tests
 * cover both sources of scripted taps, a parsed text and a fixed interval, and need no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LaunchOptions.h"
#include "ReplayRecord.h"

namespace {

// The list is taken by value, so putting the program name in front as argument 0 leaves the
// caller's table alone. Unlike the argv of main, the array has no null pointer after the last
// argument: the parser must go by the count.
LaunchParse parse(std::vector<const char*> args, LaunchOptions& options, std::string& error) {
    args.insert(args.begin(), "tobble");
    return parseLaunchOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(LaunchOptions, DefaultsWithoutArguments) {
    LaunchOptions options;
    std::string error;
    ASSERT_EQ(parse({}, options, error), LaunchParse::kRun);
    EXPECT_EQ(options.windowWidth, 480);
    EXPECT_EQ(options.windowHeight, 800);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.hasSeed);
    EXPECT_FALSE(options.mute);
    EXPECT_FALSE(options.autoplay);
    EXPECT_TRUE(options.language.empty());
    EXPECT_FALSE(options.stats);
    EXPECT_TRUE(options.dataDir.empty());
}

// One options object goes through all the parses on purpose: a value left over from an earlier
// command line would show up in a later check.
TEST(LaunchOptions, GoodArgumentsAreRead) {
    LaunchOptions o;
    std::string error;
    ASSERT_EQ(
        parse({"--window", "720x1280", "--data-dir", "/tmp/x", "--seed", "-42", "--mute", "--lang", "vi", "--stats",
               "--headless", "--seconds", "2.5", "--tap-every", "0.35", "--screenshot", "shot.png", "--report"},
              o, error),
        LaunchParse::kRun)
        << error;
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_TRUE(o.hasSeed);
    // A value may begin with a dash: -42 is read as the seed, not taken for an option.
    EXPECT_EQ(o.seed, -42);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.language, "vi");
    EXPECT_TRUE(o.stats);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_DOUBLE_EQ(o.tapEvery, 0.35);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_TRUE(o.report);

    ASSERT_EQ(parse({"--headless", "--taps", "taps.txt"}, o, error), LaunchParse::kRun) << error;
    EXPECT_EQ(o.tapsFile, "taps.txt");
    // The first parse set 2.5 here, so finding the default shows that a parse resets the options
    // before it reads.
    EXPECT_DOUBLE_EQ(o.seconds, LaunchOptions::kDefaultSeconds);
    // The flags may come in any order; --headless need not be first.
    EXPECT_EQ(parse({"--report", "--headless"}, o, error), LaunchParse::kRun) << error;
    // Autoplay: in a window (attract mode) or headless.
    ASSERT_EQ(parse({"--autoplay"}, o, error), LaunchParse::kRun) << error;
    EXPECT_TRUE(o.autoplay);
    ASSERT_EQ(parse({"--headless", "--seconds", "60", "--autoplay", "--report"}, o, error), LaunchParse::kRun) << error;
    EXPECT_TRUE(o.autoplay);
    // A replay, in a window or headless; its length is the record's unless --seconds says.
    ASSERT_EQ(parse({"--replay", "AQ-_"}, o, error), LaunchParse::kRun) << error;
    EXPECT_EQ(o.replay, "AQ-_");
    // The parse just before was given --seconds 60, so the flag has to be cleared again for a
    // command line without it.
    EXPECT_FALSE(o.secondsGiven);
    ASSERT_EQ(parse({"--headless", "--replay", "run.txt", "--seconds", "3", "--report"}, o, error), LaunchParse::kRun);
    EXPECT_TRUE(o.secondsGiven);
    ASSERT_EQ(parse({"--daily", "--autoplay"}, o, error), LaunchParse::kRun) << error;
    EXPECT_TRUE(o.daily);
}

TEST(LaunchOptions, HelpWins) {
    LaunchOptions o;
    std::string error;
    EXPECT_EQ(parse({"--help"}, o, error), LaunchParse::kHelp);
    // The unknown argument after -h does not turn the answer into an error.
    EXPECT_EQ(parse({"--mute", "-h", "--bogus"}, o, error), LaunchParse::kHelp);
}

TEST(LaunchOptions, BadArgumentsAnswerAReason) {
    struct Case {
        std::vector<const char*> args;
        const char* reason;  // a piece of the message
    };
    // The number cases aim at what a plain conversion lets through: trailing characters (7x), a
    // leading blank, nan and inf, and a seed too long for 64 bits. Others lie outside the accepted
    // range, such as a zero width or 1e9 seconds. An option that needs a value does not swallow
    // the option after it, so --window --mute is a missing size. The last groups are well-formed
    // options that clash with each other or lack --headless.
    const Case cases[] = {
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"headless"}, "unknown argument"},
        {{"--window"}, "--window wants"},
        {{"--window", "480"}, "--window wants"},
        {{"--window", "0x800"}, "--window wants"},
        {{"--window", "480x99999"}, "--window wants"},
        {{"--window", "--mute"}, "--window wants"},
        {{"--data-dir"}, "--data-dir wants"},
        {{"--data-dir", ""}, "--data-dir wants"},
        {{"--lang"}, "--lang wants en, vi or id"},
        {{"--lang", "fr"}, "--lang wants"},
        {{"--lang", "VI"}, "--lang wants"},
        {{"--seed"}, "--seed wants"},
        {{"--seed", "7x"}, "--seed wants"},
        {{"--seed", "1.5"}, "--seed wants"},
        {{"--seed", "99999999999999999999999"}, "--seed wants"},
        {{"--headless", "--seconds"}, "--seconds wants"},
        {{"--headless", "--seconds", "0"}, "--seconds wants"},
        {{"--headless", "--seconds", "-3"}, "--seconds wants"},
        {{"--headless", "--seconds", "nan"}, "--seconds wants"},
        {{"--headless", "--seconds", "inf"}, "--seconds wants"},
        {{"--headless", "--seconds", "1e9"}, "--seconds wants"},
        {{"--headless", "--seconds", " 5"}, "--seconds wants"},
        {{"--headless", "--tap-every", "0"}, "--tap-every wants"},
        {{"--headless", "--tap-every", "0.001"}, "--tap-every wants"},
        {{"--headless", "--tap-every", "abc"}, "--tap-every wants"},
        {{"--headless", "--taps"}, "--taps wants"},
        {{"--headless", "--screenshot"}, "--screenshot wants"},
        {{"--headless", "--screenshot", "--report"}, "--screenshot wants"},
        {{"--headless", "--tap-every", "0.5", "--taps", "t.txt"}, "cannot be used together"},
        {{"--headless", "--autoplay", "--tap-every", "0.5"}, "--autoplay plays by itself"},
        {{"--headless", "--taps", "t.txt", "--autoplay"}, "--autoplay plays by itself"},
        {{"--replay"}, "--replay wants"},
        {{"--replay", ""}, "--replay wants"},
        {{"--headless", "--replay", "AQ", "--tap-every", "0.5"}, "--replay plays the recorded taps"},
        {{"--replay", "AQ", "--autoplay"}, "--replay plays the recorded taps"},
        {{"--replay", "AQ", "--daily"}, "cannot be used with --daily"},
        {{"--seconds", "5"}, "--seconds works only with --headless"},
        {{"--report"}, "--report works only with --headless"},
        {{"--screenshot", "a.png"}, "--screenshot works only with --headless"},
        {{"--tap-every", "1"}, "--tap-every works only with --headless"},
    };
    for (const Case& c : cases) {
        LaunchOptions o;
        std::string error;
        std::string line;
        // The joined arguments serve only to name the case when a check fails.
        for (const char* a : c.args) line += std::string(a) + " ";
        EXPECT_EQ(parse(c.args, o, error), LaunchParse::kError) << line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << line << "-> " << error;
    }
}

// A replay argument is a code or a file holding one; either way a code that
// cannot be played answers why, and a file that cannot be read says so.
TEST(LaunchOptions, AReplayIsReadFromItsCodeOrItsFile) {
    ReplayRecord record;
    record.width = 480;
    record.height = 800;
    record.length = 60;
    record.events = {{5, ReplayEvent::kHop}, {20, ReplayEvent::kHop}};
    const std::string code = encodeReplay(record);
    const std::string folder = ::testing::TempDir() + "replay-argument";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/run.txt";
    // The line break after the code is part of the test: the file must still give the same record
    // as the bare code.
    std::ofstream(file) << code << "\n";
    std::string damaged = code;
    // Swapping between A and B changes the character whatever it was and puts a plain letter
    // there, so the refusal is about a damaged code. The code must be longer than ten characters
    // for this index.
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    const struct {
        std::string argument;
        bool read;
        const char* says;
    } cases[] = {
        {code, true, ""},
        {file, true, ""},
        {damaged, false, "damaged"},
        {folder, false, "cannot read the replay file"},
        {folder + "/missing.txt", false, "cannot read the replay file"},
    };
    for (const auto& c : cases) {
        ReplayRecord out;
        std::string error;
        EXPECT_EQ(readReplayArgument(c.argument, out, error), c.read) << c.argument;
        // An empty piece is found in any text, so for the readable cases this check always holds
        // and the two around it decide.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.argument << " -> " << error;
        // Works both ways: a read argument must give back the whole record, and a refused one must
        // not leave that record in the output.
        EXPECT_EQ(out == record, c.read) << c.argument;
    }
}

TEST(LaunchOptions, UsageAndExampleNameTheProgram) {
    EXPECT_NE(launchUsage("./tobble").find("./tobble --headless"), std::string::npos);
    EXPECT_EQ(headlessExample("tobble").rfind("tobble --headless --seconds", 0), 0u);
}

TEST(Taps, LinesAreATimeAloneOrATimeAndAPointAndComeSortedByTime) {
    std::vector<ScriptedTap> taps;
    std::string error;
    // Seven lines give five taps, as the comment and the blank line count for nothing. The text
    // also mixes in spaces around a time, a carriage return, a tab as separator and a last line
    // without a line break. The point 479 799 is the last one inside a 480 x 800 window.
    ASSERT_TRUE(parseTaps("# taps\n1.5 10 20\n\n  0.25 \r\n3\t479 799\n0\n1.5", 480, 800, taps, error)) << error;
    ASSERT_EQ(taps.size(), 5u);
    const double times[] = {0, 0.25, 1.5, 1.5, 3};
    // These times have exact binary forms, so they can be compared without a tolerance.
    for (size_t i = 0; i < taps.size(); ++i) EXPECT_EQ(taps[i].time, times[i]) << i;
    EXPECT_TRUE(taps[0].atCentre);
    EXPECT_FALSE(taps[2].atCentre);  // one time keeps the file's order
    EXPECT_EQ(taps[2].x, 10);
    EXPECT_EQ(taps[2].y, 20);
    EXPECT_TRUE(taps[3].atCentre);
    EXPECT_EQ(taps[4].x, 479);
    EXPECT_EQ(taps[4].y, 799);
    // The vector still holds the five taps from above, so success with none shows that a parse
    // replaces the old content.
    ASSERT_TRUE(parseTaps("", 480, 800, taps, error));
    EXPECT_TRUE(taps.empty());
}

TEST(Taps, BadLinesNameTheirNumber) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"1\nabc\n", "line 2: 'abc' is not a time"},
        {"-1\n", "line 1"},
        {"1 2\n", "line 1: '1 2' is not a time"},
        {"\n\nnan", "line 3"},
        {"0.5s\n", "line 1"},
        {"1e12\n", "line 1"},
        {"1 2 3 4\n", "line 1"},
        {"1 480 10\n", "line 1: '1 480 10' names no point inside the 480x800 window"},
        {"1 10 800\n", "no point inside"},
        {"1 -1 10\n", "no point inside"},
        {"1 x 10\n", "no point inside"},
    };
    for (const auto& c : cases) {
        // Starts with one tap in it, so the emptiness check below proves that a refusal clears the
        // output.
        std::vector<ScriptedTap> taps{ScriptedTap{}};
        std::string error;
        EXPECT_FALSE(parseTaps(c.text, 480, 800, taps, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(taps.empty());
    }
}

TEST(Taps, EveryStaysBelowTheEndWithoutDrift) {
    auto times = [](const std::vector<ScriptedTap>& taps) {
        std::vector<double> out;
        for (const ScriptedTap& t : taps) {
            EXPECT_TRUE(t.atCentre);
            out.push_back(t.time);
        }
        return out;
    };
    // The tap at 2.0 would fall on the end itself and is left out.
    EXPECT_EQ(times(tapsEvery(0.5, 2)), (std::vector<double>{0.5, 1.0, 1.5}));
    EXPECT_TRUE(tapsEvery(3, 2).empty());
    // An interval of zero never reaches the end, so it has to answer no taps instead of stepping
    // for ever.
    EXPECT_TRUE(tapsEvery(0, 2).empty());
    // The 10000th step of 0.1 lands on the end, 1000, and is left out: 9999 taps, the last at
    // 999.9. As 0.1 has no exact binary form, a running sum would gather rounding error with each
    // step.
    const std::vector<ScriptedTap> many = tapsEvery(0.1, 1000);
    ASSERT_EQ(many.size(), 9999u);
    EXPECT_NEAR(many.back().time, 999.9, 1e-9);
}

}  // namespace
