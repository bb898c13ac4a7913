/*
 * Checks `CSound` and `GameSound` by comparing the text of the calls that reach a recording
 * back-end. The fixture points the settings store at a file of its own and drops the shared
 * service around each test, because the service reads its switches when it is created. Tests then
 * call `sound()`, which puts the recorder in place before anything is played.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "GameClient.h"
#include "Globals.h"
#include "RecordingSound.h"
#include "Sound/CSound.h"
#include "Sound/GameSound.h"
#include "io/UserDefault.h"

namespace {

using Calls = std::vector<std::string>;

// A settings store of its own and a shared service over a recording back-end.
class SoundTest : public ::testing::Test {
protected:
    // The store is redirected before the purge, so the next service created can only read this
    // test's settings.
    void SetUp() override {
        settingsFile =
            std::filesystem::temp_directory_path() / ("sound_test_settings_" + std::to_string(::getpid()) + ".xml");
        std::filesystem::remove(settingsFile);
        store()->setFilePath(settingsFile.string());
        CSound::purge();
        game = new GameClient();
    }
    void TearDown() override {
        // The shared service outlives the fixture, so it is dropped while `calls`, which its
        // recorder writes to, still exists.
        CSound::purge();
        game->release();
        game = nullptr;
        store()->setFilePath("");
        std::filesystem::remove(settingsFile);
    }
    static stage::UserDefault* store() { return stage::UserDefault::getInstance(); }
    // The shared service, made now (reading the store), over a fresh recorder.
    CSound* sound() {
        CSound* shared = CSound::shared();
        // A player other than the recorder means the service is new, so the log restarts empty.
        // Later calls return the same service and keep the log.
        if (shared->getPlayer() != recorder) {
            calls.clear();
            recorder = new RecordingSound(&calls);
            shared->setPlayer(recorder);
        }
        return shared;
    }

    std::filesystem::path settingsFile;
    Calls calls;
    RecordingSound* recorder = nullptr;
};

TEST_F(SoundTest, SwitchesComeFromTheStoreAndAreReadAgainAfterPurge) {
    EXPECT_TRUE(sound()->isCanPlaySound());
    EXPECT_TRUE(sound()->isCanPlayMusic());
    store()->setBoolForKey("sound_effect", false);
    store()->setBoolForKey("sound_music", false);
    EXPECT_TRUE(sound()->isCanPlaySound());  // read once, at creation
    CSound::purge();
    // Forgets the old recorder, so the pointer comparison in `sound()` cannot match a stale
    // address.
    recorder = nullptr;
    EXPECT_FALSE(sound()->isCanPlaySound());
    EXPECT_FALSE(sound()->isCanPlayMusic());
}

TEST_F(SoundTest, SwitchChangesAreFlushedToTheStoreFile) {
    sound()->setSound(false);
    sound()->setMusic(false);
    ASSERT_TRUE(store()->reload());  // drops memory, reads the file
    // The default passed is the opposite of the expected value, so a key missing from the file
    // fails the check.
    EXPECT_FALSE(store()->getBoolForKey("sound_effect", true));
    EXPECT_FALSE(store()->getBoolForKey("sound_music", true));
    sound()->setSound(true);
    ASSERT_TRUE(store()->reload());
    EXPECT_TRUE(store()->getBoolForKey("sound_effect", false));
}

TEST_F(SoundTest, EffectsSwitchGatesEveryEffect) {
    EXPECT_EQ(sound()->playEffect("a.mp3", true), 1u);
    sound()->setSound(false);
    EXPECT_EQ(sound()->playEffect("a.mp3", false), CSound::kNoEffect);
    sound()->setEffectGroup("g", {"b.mp3"});
    EXPECT_EQ(sound()->playEffectById("g", false), CSound::kNoEffect);
    // Only the call made before the switch went off is logged; the refused ones never reach the
    // back-end.
    EXPECT_EQ(calls, (Calls{"playEffect a.mp3 1"}));
}

TEST_F(SoundTest, GameSoundObeysTheGameSwitchThenTheEffectsSwitch) {
    // Installs the recorder first, since `GameSound` reaches the shared service without going
    // through the fixture.
    sound();
    game->musicOn = false;
    GameSound::playClick();
    EXPECT_TRUE(calls.empty());
    // The pointer is kept aside because `TearDown` releases `game` and needs it back.
    GameClient* client = game;
    game = nullptr;
    GameSound::playClick();
    EXPECT_TRUE(calls.empty());

    game = client;
    game->musicOn = true;
    sound()->setSound(false);
    GameSound::playClick();
    EXPECT_TRUE(calls.empty());

    sound()->setSound(true);
    // The order must match `expected` below, as the two lists are compared entry by entry.
    void (*const plays[])() = {GameSound::playClick,     GameSound::playEat,       GameSound::playCheck,
                               GameSound::playLose,      GameSound::playMove,      GameSound::playWin,
                               GameSound::playMyTurn,    GameSound::playStartGame, GameSound::playMessage,
                               GameSound::playCountDown, GameSound::playJump};
    for (auto play : plays) play();
    const Calls expected{
        "playEffect sounds/mobile/ButtonClick.mp3 0", "playEffect sounds/mobile/Pass.mp3 0",
        "playEffect sounds/mobile/checked.mp3 0",     "playEffect sounds/mobile/Lose.mp3 0",
        "playEffect sounds/mobile/move.mp3 0",        "playEffect sounds/mobile/Win.mp3 0",
        "playEffect sounds/mobile/myTurn.mp3 0",      "playEffect sounds/mobile/StartGame.mp3 0",
        "playEffect sounds/mobile/message.mp3 0",     "playEffect sounds/mobile/TimeCountDown.mp3 0",
        "playEffect sounds/mobile/jump.mp3 0",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(SoundTest, LoadSoundReadsTheGameSettingAndPreloadsTheTable) {
    store()->setBoolForKey("sound", false);
    sound();
    GameSound::loadSound();
    EXPECT_FALSE(isSound);
    // Guards `front` and `back` against an empty log.
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls.front(), "preloadEffect sounds/mobile/ButtonClick.mp3");
    EXPECT_EQ(calls.back(), "preloadEffect sounds/mobile/jump.mp3");
    store()->deleteValueForKey("sound");
    GameSound::loadSound();
    EXPECT_TRUE(isSound);
}

TEST_F(SoundTest, MusicIsHeldPausedWhileSwitchedOff) {
    sound()->setMusic(false);
    // Drops whatever switching music off has logged, so the list starts at `playMusic`.
    calls.clear();
    sound()->playMusic("m.mp3", true);
    sound()->onEnterBackground();
    sound()->onResumeFromBackground();  // stays paused: music is off
    sound()->setMusic(true);
    sound()->onEnterBackground();
    sound()->onResumeFromBackground();
    EXPECT_TRUE(sound()->stopBackgroundMusic());
    // `playMusic` gives play and then pause, since music is off. Entering the background pauses
    // again and returning adds nothing. Switching music on resumes, the second round trip gives
    // pause and resume, and the stop comes last.
    const Calls expected{"playBackgroundMusic m.mp3 1", "pauseBackgroundMusic", "pauseBackgroundMusic",
                         "resumeBackgroundMusic",       "pauseBackgroundMusic", "resumeBackgroundMusic",
                         "stopBackgroundMusic 0"};
    EXPECT_EQ(calls, expected);
}

TEST_F(SoundTest, ForwardsStopsAndPreloads) {
    // Groups are registered as "b", then "a", yet a1.mp3 is preloaded first: the order follows the
    // group names.
    sound()->setEffectGroup("b", {"b1.mp3", "b2.mp3"});
    sound()->setEffectGroup("a", {"a1.mp3"});
    sound()->stopEffectById(4);
    EXPECT_TRUE(sound()->stopAllEffect());
    sound()->preloadEffect("e.mp3");
    sound()->preloadMusic("m.mp3");
    sound()->loadListEffect();
    sound()->preloadAll();
    const Calls expected{"stopEffect 4",         "stopAllEffects",
                         "preloadEffect e.mp3",  "preloadBackgroundMusic m.mp3",
                         "preloadEffect a1.mp3", "preloadEffect b1.mp3",
                         "preloadEffect b2.mp3", "preloadBackgroundMusic sound/music/music_introduction.mp3"};
    EXPECT_EQ(calls, expected);
}

TEST_F(SoundTest, GroupPickFollowsTheGenerator) {
    // An unknown name, a null name and a group without files all return `kNoEffect` and leave the
    // back-end alone.
    EXPECT_EQ(sound()->playEffectById("nothing", false), CSound::kNoEffect);
    EXPECT_EQ(sound()->playEffectById(nullptr, false), CSound::kNoEffect);
    sound()->setEffectGroup("empty", {});
    EXPECT_EQ(sound()->playEffectById("empty", false), CSound::kNoEffect);
    EXPECT_TRUE(calls.empty());

    sound()->setEffectGroup("one", {"only.mp3"});
    for (int i = 0; i < 5; ++i) sound()->playEffectById(stage::Point(1, 2), "one");
    EXPECT_EQ(calls, Calls(5, "playEffect only.mp3 0"));

    calls.clear();
    sound()->setEffectGroup("two", {"x.mp3", "y.mp3"});
    // The same seed is set again before the plays, so both loops see the same numbers. This holds
    // only while each play draws exactly one.
    srand48(99);
    Calls expected;
    for (int i = 0; i < 50; ++i) {
        // The largest draw rounds up to 2147483648 as a float, so r can be exactly 1. With two
        // files the switch comes at 1 / 1.9, about 0.526.
        const float r = static_cast<float>(lrand48()) / 2147483648.0f;
        expected.push_back(r >= 1 / 1.9f ? "playEffect y.mp3 1" : "playEffect x.mp3 1");
    }
    srand48(99);
    for (int i = 0; i < 50; ++i) sound()->playEffectById("two", true);
    EXPECT_EQ(calls, expected);
}

TEST(SoundPick, IndexTable) {
    struct Case {
        float r;
        size_t n;
        size_t index;
    };
    // The rows agree with the whole part of r * (n - 0.1): 0.2 * 4.9 = 0.98 gives 0 and 0.21 * 4.9
    // = 1.029 gives 1. Even r = 1 gives 4.9 and so index 4, inside a group of 5.
    const Case cases[] = {{0, 1, 0}, {1, 1, 0},      {0, 2, 0}, {0.526f, 2, 0}, {0.527f, 2, 1},
                          {1, 2, 1}, {0.999f, 5, 4}, {1, 5, 4}, {0.2f, 5, 0},   {0.21f, 5, 1}};
    for (const Case& c : cases) EXPECT_EQ(CSound::pickIndex(c.r, c.n), c.index) << c.r << " of " << c.n;
}

}  // namespace
