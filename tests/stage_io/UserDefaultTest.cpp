/*
 * Checks the settings store from the outside: each test sets values through the shared instance,
 * writes them with a flush, then reloads or purges so that later reads must come from the file and
 * not from memory. Other tests put damaged, unreadable or foreign files at the store's path and
 * check what it returns, logs and leaves on disk. Since the store is one object for the whole
 * process, the fixture gives it a path in a temporary folder before each test and takes that path
 * away afterwards. Background writes must be waited for, by waitForBackgroundFlush or by reload,
 * before the file is examined.
 */
#include "io/UserDefault.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <map>

#include "IoTestSupport.h"
#include "io/FileUtils.h"

namespace stage {
namespace {

using testing::LogCapture;
using testing::readFile;
using testing::TempDir;
using testing::writeFile;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings folder does not exist at this point. The first flush has to create it, and
        // the planted-link test relies on its absence when it makes the folder itself.
        _path = _dir.file("settings/UserDefault.xml");
        store()->setFilePath(_path);
    }
    // Runs before _dir is destroyed, so the shared store no longer points into this test's folder
    // when the next test begins. An empty path selects the default file in the writable folder.
    void TearDown() override { store()->setFilePath(""); }
    static UserDefault* store() { return UserDefault::getInstance(); }

    TempDir _dir;
    std::string _path;
};

TEST_F(UserDefaultTest, EveryKindRoundTripsThroughTheFile) {
    store()->setIntegerForKey("int", -123456);
    store()->setIntegerForKey("intMax", INT_MAX);
    store()->setIntegerForKey("intMin", INT_MIN);
    // The floating-point values are later compared for exact equality, so their text form needs
    // enough digits: 9 significant ones for a float, 17 for a double. With 16 digits, 0.1 + 0.2
    // would be written as 0.3 and come back as a different double. FLT_MIN would turn into zero if
    // written with a few fixed decimals.
    store()->setFloatForKey("float", 3.14159274f);
    store()->setFloatForKey("floatTiny", FLT_MIN);
    store()->setDoubleForKey("double", 0.1 + 0.2);
    store()->setDoubleForKey("doubleHuge", -DBL_MAX);
    store()->setBoolForKey("yes", true);
    store()->setBoolForKey("no", false);
    store()->setStringForKey("string", "hello");
    ASSERT_TRUE(store()->flush());

    // Drops the values in memory and reads the file. Without this step the getters would answer
    // from what was just set and prove nothing about the format.
    ASSERT_TRUE(store()->reload());
    EXPECT_EQ(store()->getIntegerForKey("int"), -123456);
    EXPECT_EQ(store()->getIntegerForKey("intMax"), INT_MAX);
    EXPECT_EQ(store()->getIntegerForKey("intMin"), INT_MIN);
    EXPECT_EQ(store()->getFloatForKey("float"), 3.14159274f);
    EXPECT_EQ(store()->getFloatForKey("floatTiny"), FLT_MIN);
    EXPECT_EQ(store()->getDoubleForKey("double"), 0.1 + 0.2);
    EXPECT_EQ(store()->getDoubleForKey("doubleHuge"), -DBL_MAX);
    // Both bool reads pass the opposite of the stored value as default, so a key lost on the way
    // to the file fails the test.
    EXPECT_TRUE(store()->getBoolForKey("yes", false));
    EXPECT_FALSE(store()->getBoolForKey("no", true));
    EXPECT_EQ(store()->getStringForKey("string"), "hello");
    // A number can be read back as the text it is stored as; the kind belongs to the getter and
    // not to the entry.
    EXPECT_EQ(store()->getStringForKey("int"), "-123456");
}

TEST_F(UserDefaultTest, KeysAndStringsWithAnyBytesRoundTrip) {
    // Each text is hard on an XML attribute in its own way: markup characters, line ends and tabs
    // that a parser normalises, control bytes XML does not allow, invalid UTF-8. "%41" would come
    // back as "A" if the percent sign itself were not escaped. The string with a NUL needs its
    // explicit length of 10 (3 + 1 + 6), or the constructor would stop after "nul".
    const std::vector<std::string> texts = {
        "",
        " ",
        "  leading and trailing  ",
        "quotes \" and ' both",
        "<tag attr=\"x\">&amp;</tag>",
        "]]> and <!-- -->",
        "line\nbreak",
        "cr\ronly",
        "crlf\r\nend",
        "tab\there",
        "percent % and %41 and %",
        "\x01\x1f\x7f control",
        std::string("nul\0inside", 10),
        "ünïcødé ✓ 漢字 😀",
        "\xff\xfe not utf-8 \xc3",
        std::string(5000, 'z'),
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        // Every text serves once as a key and once as a value, because both go through escaping.
        // The first one makes the empty string a key as well.
        store()->setStringForKey(texts[i], texts[i] + "!");
        store()->setStringForKey("value" + std::to_string(i), texts[i]);
    }
    ASSERT_TRUE(store()->flush());
    ASSERT_TRUE(store()->reload());
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        // The default "missing" tells a stored empty string from an absent key: "value0" must give
        // "" here.
        EXPECT_EQ(store()->getStringForKey(texts[i], "missing"), texts[i] + "!");
        EXPECT_EQ(store()->getStringForKey("value" + std::to_string(i), "missing"), texts[i]);
    }
}

TEST_F(UserDefaultTest, DefaultsAnswerMissingAndMistypedValues) {
    EXPECT_EQ(store()->getIntegerForKey("none", 7), 7);
    EXPECT_EQ(store()->getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_EQ(store()->getDoubleForKey("none", 2.5), 2.5);
    EXPECT_TRUE(store()->getBoolForKey("none", true));
    EXPECT_EQ(store()->getStringForKey("none", "dflt"), "dflt");
    EXPECT_EQ(store()->getIntegerForKey("none"), 0);
    // The reads above, each with a default, must not have created the key.
    EXPECT_FALSE(store()->hasKey("none"));

    store()->setStringForKey("word", "abc");
    // Numbers that parse but do not fit count as mistyped: 99999999999 is above INT_MAX
    // (2147483647), and 1e300 is a valid double but far above the largest float, about 3.4e38. The
    // default comes back, not a wrapped or infinite value.
    store()->setStringForKey("tooBig", "99999999999");
    store()->setStringForKey("hugeDouble", "1e300");
    EXPECT_EQ(store()->getIntegerForKey("word", 7), 7);
    EXPECT_EQ(store()->getIntegerForKey("tooBig", 7), 7);
    EXPECT_EQ(store()->getDoubleForKey("word", 2.5), 2.5);
    EXPECT_EQ(store()->getFloatForKey("hugeDouble", 1.5f), 1.5f);
    // Asked with both defaults, since a store that took unknown text for false would pass the
    // second check alone.
    EXPECT_TRUE(store()->getBoolForKey("word", true));
    EXPECT_FALSE(store()->getBoolForKey("word", false));
    // A value of the wrong kind is still present; only deleting it makes the string getter fall
    // back to its default.
    EXPECT_TRUE(store()->hasKey("word"));
    store()->deleteValueForKey("word");
    EXPECT_EQ(store()->getStringForKey("word", "gone"), "gone");
}

TEST_F(UserDefaultTest, UnflushedValuesLiveOnlyInMemory) {
    store()->setIntegerForKey("highscore", 10);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("highscore", 20);
    store()->setBoolForKey("music", false);
    EXPECT_EQ(store()->getIntegerForKey("highscore"), 20);
    EXPECT_FALSE(store()->getBoolForKey("music", true));

    // Forgets the values in memory without writing them, so the next read loads the file again:
    // highscore returns to the flushed 10, and music, which never reached the file, gives its
    // default.
    store()->purge();
    EXPECT_EQ(store()->getIntegerForKey("highscore"), 10);
    EXPECT_TRUE(store()->getBoolForKey("music", true));
    // Nothing leftover next to the file once a flush has finished.
    EXPECT_NE(::access(_path.c_str(), F_OK), -1);
    EXPECT_EQ(::access((_path + ".tmp").c_str(), F_OK), -1);
}

TEST_F(UserDefaultTest, ABackgroundFlushReachesTheFileAndAFailedOneIsTriedAgain) {
    store()->setIntegerForKey("highscore", 7);
    // The result only says that the write was started. Whether it succeeded is known from
    // waitForBackgroundFlush.
    ASSERT_TRUE(store()->flushInBackground());
    ASSERT_TRUE(store()->waitForBackgroundFlush());
    EXPECT_NE(readFile(_path).find("highscore"), std::string::npos);
    // Three values keep the moments apart: 7 is already in the file, 8 is taken by the background
    // flush, and 9 is set after that and lost in the reload. Reading 8 shows both that the write
    // used its own copy and that reload waited for it.
    store()->setIntegerForKey("highscore", 8);
    ASSERT_TRUE(store()->flushInBackground());
    store()->setIntegerForKey("highscore", 9);  // after the values were taken: not in this write
    ASSERT_TRUE(store()->reload());             // waits for the write
    EXPECT_EQ(store()->getIntegerForKey("highscore"), 8);

    // A folder that cannot be made: the write fails on its thread, the values stay unflushed.
    LogCapture log;
    // A plain file where a folder is needed stops the folder from being made whatever rights the
    // tests run with, which permission bits would not do for root.
    writeFile(_dir.file("blocker"), "a file, not a folder");
    store()->setFilePath(_dir.file("blocker/UserDefault.xml"));
    store()->setIntegerForKey("highscore", 10);
    EXPECT_TRUE(store()->flushInBackground());
    EXPECT_FALSE(store()->waitForBackgroundFlush());
    EXPECT_FALSE(store()->flush());  // tried again, not taken as already written
    EXPECT_EQ(store()->getIntegerForKey("highscore"), 10);
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(UserDefaultTest, DefaultFileLivesInTheWritableFolder) {
    // FileUtils is shared by the whole process too, so the writable path is set for this test and
    // put back to empty at its end.
    FileUtils::getInstance()->setWritablePath(_dir.file("writable"));
    store()->setFilePath("");
    EXPECT_EQ(store()->getFilePath(), _dir.file("writable/UserDefault.xml"));
    store()->setIntegerForKey("x", 1);
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(::access(_dir.file("writable/UserDefault.xml").c_str(), F_OK), 0);
    FileUtils::getInstance()->setWritablePath("");
}

TEST_F(UserDefaultTest, DamagedFileIsMovedAsideReportedOnceAndNotOverwritten) {
    store()->setIntegerForKey("highscore", 321);
    store()->setStringForKey("name", "a value long enough to cut in half");
    ASSERT_TRUE(store()->flush());
    // Kept as the source for the damaged variants below: one is cut from it, another has a single
    // value changed.
    const std::string good = readFile(_path);

    std::string edited = good;
    edited.replace(edited.find("321"), 3, "999");  // still well-formed: only the checksum catches it
    // An existing file of zero bytes counts as damaged, unlike a file that is absent. Well-formed
    // XML with another root element is refused as well.
    const std::vector<std::pair<std::string, std::string>> damages = {
        {"garbage", "\x89PNG not settings at all"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"edited", edited},
        {"empty", ""},
        {"other xml", "<?xml version=\"1.0\"?><plist/>"},
        {"bad escape",
         "<userDefault version=\"1\" count=\"1\" crc=\"0\"><entry key=\"%G1\" value=\"\"/></userDefault>"},
    };
    int n = 0;
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        ++n;
        writeFile(_path, bytes);
        LogCapture log;
        EXPECT_FALSE(store()->reload());
        EXPECT_EQ(store()->getIntegerForKey("highscore", -1), -1);
        // Read a second time on purpose: a store that tried to load again on every read would log
        // a second line and break the count below.
        EXPECT_EQ(store()->getIntegerForKey("highscore", -1), -1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("damaged"), std::string::npos);
        // The number rises with every round because the earlier copies are kept: the third damaged
        // file must become ".damaged-3" and must not replace ".damaged-1".
        const std::string aside = _path + ".damaged-" + std::to_string(n);
        EXPECT_NE(log.lines()[0].find(aside), std::string::npos);
        EXPECT_EQ(readFile(aside), bytes);
        // The move leaves the settings name free, which is what lets the flush after the loop
        // succeed.
        EXPECT_EQ(::access(_path.c_str(), F_OK), -1);
    }

    // The store carries on; the damaged copies stay as they were.
    store()->setIntegerForKey("highscore", 5);
    ASSERT_TRUE(store()->flush());
    ASSERT_TRUE(store()->reload());
    EXPECT_EQ(store()->getIntegerForKey("highscore"), 5);
    EXPECT_EQ(readFile(_path + ".damaged-1"), damages[0].second);
}

// A file that is there but cannot be read may hold good values: the game plays
// with defaults, says so, and never writes over it.
TEST_F(UserDefaultTest, AnUnreadableFileIsKeptAndNotWrittenOver) {
    store()->setIntegerForKey("highscore", 50);
    ASSERT_TRUE(store()->flush());
    const std::string kept = _path + ".kept";
    // Moves the good file away so that each case can put something unreadable under its name; it
    // comes back after the loop.
    ASSERT_EQ(::rename(_path.c_str(), kept.c_str()), 0);
    const struct {
        const char* what;
        std::string target;  // what the settings file's name points at
    } cases[] = {
        {"a link that loops", _path},
        {"a folder", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target.empty()) {
            ASSERT_EQ(::mkdir(_path.c_str(), 0755), 0);
        } else {
            // With _path as its own target the link leads back to itself, so opening it fails
            // although the name exists.
            ASSERT_EQ(::symlink(c.target.c_str(), _path.c_str()), 0);
        }
        LogCapture log;
        EXPECT_FALSE(store()->reload());
        EXPECT_EQ(store()->getIntegerForKey("highscore", -1), -1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("cannot read"), std::string::npos);
        store()->setIntegerForKey("highscore", 6);
        // The failed read alone blocks writing, even with a changed value waiting. The background
        // flush refuses at once, unlike a write that fails on its thread, where the call itself
        // returns true.
        EXPECT_FALSE(store()->flush());
        EXPECT_FALSE(store()->flushInBackground());
        struct stat info;
        // lstat looks at the link itself; stat would follow it and fail on the loop.
        ASSERT_EQ(::lstat(_path.c_str(), &info), 0);
        EXPECT_TRUE(c.target.empty() ? S_ISDIR(info.st_mode) : S_ISLNK(info.st_mode));
        if (c.target.empty()) {
            ::rmdir(_path.c_str());
        } else {
            ::unlink(_path.c_str());
        }
    }
    // The name had to be cleared in each round, as a file cannot be renamed over a folder. The
    // reload that follows ends the refusal and drops the unflushed 6.
    ASSERT_EQ(::rename(kept.c_str(), _path.c_str()), 0);
    ASSERT_TRUE(store()->reload());
    EXPECT_EQ(store()->getIntegerForKey("highscore"), 50);
}

// Whatever waits at the old temporary file's name (a link to another file)
// is neither followed nor written through.
TEST_F(UserDefaultTest, APlantedLinkBesideTheFileIsNeverWrittenThrough) {
    const std::string victim = _dir.file("victim");
    writeFile(victim, "someone else's file");
    ASSERT_EQ(::mkdir(_dir.file("settings").c_str(), 0700), 0);
    // A store that opened this fixed name for writing would follow the link and overwrite the
    // victim. Both the direct and the background flush are tried against it.
    ASSERT_EQ(::symlink(victim.c_str(), (_path + ".tmp").c_str()), 0);
    store()->setIntegerForKey("highscore", 7);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("highscore", 8);
    ASSERT_TRUE(store()->flushInBackground());
    ASSERT_TRUE(store()->waitForBackgroundFlush());
    EXPECT_EQ(readFile(victim), "someone else's file");
    struct stat info;
    ASSERT_EQ(::lstat(_path.c_str(), &info), 0);
    // Renaming the planted link into place would leave a link here, so a regular file shows that
    // the store wrote one of its own.
    EXPECT_TRUE(S_ISREG(info.st_mode));
    ASSERT_TRUE(store()->reload());
    EXPECT_EQ(store()->getIntegerForKey("highscore"), 8);
    // Counts names that begin with "UserDefault.xml." including the last dot, so the settings file
    // is left out and a forgotten temporary file would raise the count to 2.
    int leftOver = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_dir.file("settings")))
        leftOver += entry.path().filename().string().rfind("UserDefault.xml.", 0) == 0;
    EXPECT_EQ(leftOver, 1);  // the planted link only
}

// Settings another writer stored meanwhile come in key by key: what this store
// changed since the common copy stays, the rest is theirs, the best is the larger.
TEST_F(UserDefaultTest, MergingAnotherWritersSettingsKeepsBothSidesChangesAndTheLargerBest) {
    using Values = std::map<std::string, std::string>;
    // Writes the file through the store itself, so its checksum and count are right, and leaves
    // the store pointing at it. The flush uses EXPECT because ASSERT needs a function that returns
    // void.
    auto fileOf = [this](const std::string& name, const Values& values) {
        const std::string path = _dir.file(name);
        store()->setFilePath(path);
        store()->setStringForKey("written", "1");  // an empty file is written too
        store()->deleteValueForKey("written");
        for (const auto& [key, value] : values) store()->setStringForKey(key, value);
        EXPECT_TRUE(store()->flush());
        return path;
    };
    // The best is compared as a number: 12 beats 9, although "9" sorts after "12" as text. For
    // other keys the base decides: where it has music true and language en, our music false and
    // their language vi are both changes, and both survive.
    const struct {
        const char* what;
        Values base, ours, theirs, merged;
    } cases[] = {
        {"their best is larger",
         {{"highscore", "3"}},
         {{"highscore", "3"}},
         {{"highscore", "9"}},
         {{"highscore", "9"}}},
        {"our best is larger",
         {{"highscore", "3"}},
         {{"highscore", "12"}},
         {{"highscore", "9"}},
         {{"highscore", "12"}}},
        {"each changed another key",
         {{"music", "true"}, {"language", "en"}},
         {{"music", "false"}, {"language", "en"}},
         {{"music", "true"}, {"language", "vi"}},
         {{"music", "false"}, {"language", "vi"}}},
        {"no common copy: ours stand, theirs fill in",
         {},
         {{"music", "false"}, {"highscore", "1"}},
         {{"music", "true"}, {"highscore", "4"}, {"language", "vi"}},
         {{"music", "false"}, {"highscore", "4"}, {"language", "vi"}}},
        {"they dropped a key we left alone", {{"old", "x"}}, {{"old", "x"}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string base = c.base.empty() ? std::string() : fileOf("base.xml", c.base);
        const std::string theirs = fileOf("theirs.xml", c.theirs);
        // Written last, because mergeFrom merges into whatever file the store is pointing at.
        fileOf("ours.xml", c.ours);
        ASSERT_TRUE(store()->mergeFrom(theirs, base, {"highscore"}));
        ASSERT_TRUE(store()->flush());
        ASSERT_TRUE(store()->reload());
        for (const auto& [key, value] : c.merged) EXPECT_EQ(store()->getStringForKey(key, "(none)"), value) << key;
        // Catches keys that should have vanished: "old" is unchanged on our side since the base
        // and gone from theirs, so the merge removes it.
        for (const auto& [key, value] : c.ours) {
            if (!c.merged.count(key)) {
                EXPECT_FALSE(store()->hasKey(key)) << key;
            }
        }
        // fileOf adds keys without clearing old ones, so a file left from one case would leak its
        // keys into the next; the last case needs an empty theirs.xml.
        for (const char* name : {"base.xml", "theirs.xml", "ours.xml"}) ::unlink(_dir.file(name).c_str());
    }
    // Not settings: nothing changes.
    fileOf("ours.xml", {{"highscore", "5"}});
    writeFile(_dir.file("junk.xml"), "not settings");
    LogCapture log;
    EXPECT_FALSE(store()->mergeFrom(_dir.file("junk.xml"), "", {"highscore"}));
    EXPECT_EQ(store()->getIntegerForKey("highscore"), 5);
}

}  // namespace
}  // namespace stage
