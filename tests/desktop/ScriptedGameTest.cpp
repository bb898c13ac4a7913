// Whole games played from --taps scripts, taps at points of the window, on the
// launcher's scripted platform with the launcher's own handling of its flags.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Data/LocalizedString.h"
#include "GUI/CScaleSprite.h"
#include "GUI/Toast.h"
#include "GameTexts.h"
#include "Launcher.h"
#include "ScriptedPlatform.h"
#include "game/PlayFixture.h"
#include "scene/LabelTTF.h"

namespace playtest {
namespace {

class ScriptedGameTest : public PlayFixture {
protected:
    void TearDown() override {
        PlayFixture::TearDown();
        setLanguage(kLanguageEnglish);
    }

    // Where the play screen's buttons are drawn, in window pixels, learnt
    // from a launch of its own (the layout is the same every time).
    struct Points {
        stage::Point pause, resume, sound;
    };
    Points buttonPoints() {
        platform = &launcher.app.platform;
        launchToPlay();
        auto pixel = [](BaseButton* button) {
            return stage::Director::getInstance()->convertToUI(button->getPosition());
        };
        const Points points{pixel(play()->btnPause), pixel(play()->btnPlay), pixel(play()->btnSound)};
        shutDown();
        return points;
    }

    static std::string line(double t, stage::Point p) {
        std::ostringstream out;
        out << t << ' ' << p.x << ' ' << p.y << '\n';
        return out.str();
    }

    // Launches as the launcher does, with the taps of `script`.
    void launchScripted(const std::string& script, const LaunchOptions& options = LaunchOptions()) {
        std::vector<ScriptedTap> taps;
        std::string error;
        ASSERT_TRUE(parseTaps(script, options.windowWidth, options.windowHeight, taps, error)) << error;
        soundCalls.clear();
        CSound::shared()->setPlayer(new RecordingSound(&soundCalls));
        scripted = std::make_unique<ScriptedPlatform>(
            stage::Size(float(options.windowWidth), float(options.windowHeight)), std::move(taps), nullptr);
        platform = scripted.get();
        stage::Director::getInstance()->reset();
        stage::Director::getInstance()->setPlatform(scripted.get());
        app = std::make_unique<AppDelegate>();
        storeLaunchSettings(options);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        applyLaunchOptions(options);
    }
    // Plays on to `t` seconds of the run.
    void playUntil(double t) { step(static_cast<int>(t * 60 - platform->now() * 60 + 0.5)); }

    std::unique_ptr<ScriptedPlatform> scripted;

    static bool showsPicture(BaseButton* button, const char* picture) {
        CScaleSprite* expected = CScaleSprite::create(picture, false);
        return expected && button->image->getSprite()->getTexture() == expected->getTexture();
    }
};

TEST_F(ScriptedGameTest, PauseThenResumeAtTheirButtonsWaitsForTheNextTapToHop) {
    const Points at = buttonPoints();
    launchScripted(line(3, at.pause) + line(4, at.resume) + "5\n");
    playUntil(3.5);
    GUIGame* g = play();
    ASSERT_EQ(g->gameState, GUIGame::kPaused);
    const float floor = H() * GUIGame::kFloorFraction;
    playUntil(4.5);
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
    EXPECT_FALSE(g->btnPlay->getVisible());
    EXPECT_FLOAT_EQ(g->ball->getPositionY(), floor);  // resumed, not hopped
    playUntil(5.2);
    EXPECT_GT(g->ball->getPositionY(), floor + 5);  // the tap at the centre hops
}

TEST_F(ScriptedGameTest, MuteShowsTheSoundOffIconAndTheSwitchThenSurvivesARestart) {
    const Points at = buttonPoints();
    LaunchOptions muted;
    muted.mute = true;
    launchScripted("", muted);
    playUntil(2.5);
    EXPECT_FALSE(game->musicOn);
    EXPECT_TRUE(showsPicture(play()->btnSound, GUIGame::kSoundOffPicture));
    EXPECT_FALSE(settings()->getBoolForKey(GameClient::kSettingMusic, false));  // not stored
    shutDown();

    // Unmuted, the sound button turns the switch off; a restart keeps it off.
    launchScripted(line(3, at.sound));
    playUntil(2.5);
    EXPECT_TRUE(showsPicture(play()->btnSound, GUIGame::kSoundOnPicture));
    playUntil(3.5);
    EXPECT_FALSE(game->musicOn);
    EXPECT_TRUE(showsPicture(play()->btnSound, GUIGame::kSoundOffPicture));
    shutDown();
    launchScripted("");
    playUntil(2.5);
    EXPECT_FALSE(game->musicOn);
    EXPECT_TRUE(showsPicture(play()->btnSound, GUIGame::kSoundOffPicture));
}

// Headless without a renderer there is no picture to share: the share says
// so and hands nothing on, and the new run starts all the same.
TEST_F(ScriptedGameTest, ShareFromTheDialogStartsANewRunAndWithoutAPictureSharesNothing) {
    // Quick taps at the centre take the ball into the lower ring.
    std::string script;
    for (int i = 0; i < 40; ++i) script += std::to_string(2.0 + i * 0.1) + "\n";
    launchScripted(script);
    playUntil(7);
    ASSERT_EQ(play()->gameState, GUIGame::kRunOver);
    ASSERT_TRUE(dialog()->isShown());
    const stage::Point share = stage::Director::getInstance()->convertToUI(
        dialog()->content->convertToWorldSpace(dialog()->btnCancel->getPosition()));
    shutDown();

    launchScripted(script + line(7, share));
    playUntil(7.5);
    EXPECT_EQ(shares, 0);
    ASSERT_NE(Toast::current(), nullptr);
    EXPECT_EQ(Toast::current()->getLabel()->getString(), gameText(game_texts::kShareFailed));
    EXPECT_EQ(play()->gameState, GUIGame::kPlaying);
    EXPECT_FALSE(dialog()->isShown());
}

TEST_F(ScriptedGameTest, TheLanguageFlagIsStoredAndEveryGameTextFollowsIt) {
    LaunchOptions vietnamese;
    vietnamese.language = "vi";
    std::string script;
    for (int i = 0; i < 40; ++i) script += std::to_string(2.0 + i * 0.1) + "\n";
    launchScripted(script, vietnamese);
    playUntil(0.5);
    LabelBM* hint = screens()->guiLoading->getHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getString(), "chạm để nảy qua các vòng");
    EXPECT_LT(hint->getOpacity(), GUILoading::kHintOpacity);  // fading with the picture
    playUntil(2.2);
    EXPECT_EQ(settings()->getStringForKey(GameClient::kSettingLanguage, ""), "vi");
    ASSERT_NE(Toast::current(), nullptr);
    EXPECT_EQ(Toast::current()->getLabel()->getString(), "Chạm màn hình để bóng nảy lên");
    EXPECT_EQ(play()->lbScore->getString(), "ĐIỂM: 0");
    EXPECT_EQ(play()->lbHigh->getString(), "KỶ LỤC: 0");
    playUntil(7);
    ASSERT_EQ(play()->gameState, GUIGame::kRunOver);
    EXPECT_EQ(dialogText(), "Kết thúc. Kỷ lục mới: 0");
    shutDown();

    // Without the flag the stored language stands.
    launchScripted("");
    playUntil(2.2);
    EXPECT_EQ(play()->lbScore->getString(), "ĐIỂM: 0");
    shutDown();
    LaunchOptions indonesian;
    indonesian.language = "id";
    launchScripted("", indonesian);
    playUntil(2.2);
    EXPECT_EQ(play()->lbScore->getString(), "SKOR: 0");
}

}  // namespace
}  // namespace playtest
