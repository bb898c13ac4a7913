#pragma once

// Shared set-up of the play-screen, spawn, dialog, splash and whole-game tests:
// the real app delegate launched on the headless platform (480 x 800), the
// game's assets, a scratch writable folder with its own settings store, a
// sound service over a recording back-end, the Java side's share and advert
// calls counted, and control over the game's random draws (the C library's
// 48-bit generator). Frames are 1/60 s.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Animation/Config.h"
#include "AppDelegate.h"
#include "BaseEntity.h"
#include "Data/Utility.h"
#include "Effect/EffectMgr.h"
#include "GUI/BaseButton.h"
#include "GUI/GUIMgr.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUIDialog.h"
#include "GUIGame.h"
#include "GUILoading.h"
#include "GUIManager.h"
#include "GameClient.h"
#include "GameGlobals.h"
#include "Globals.h"
#include "LayerMgr.h"
#include "Sound/CSound.h"
#include "Sound/GameSound.h"
#include "action/ActionManager.h"
#include "action/MoveActions.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/UserDefault.h"
#include "jni/JniHostTable.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"
#include "run/Director.h"
#include "sound/RecordingSound.h"
#include "support/AppTeardown.h"
#include "support/GLTestContext.h"
#include "support/GameLaunch.h"
#include "support/LogLines.h"

namespace playtest {

constexpr float kFrame = 1.0f / 60;

// --- the random draws ----------------------------------------------------------

// lrand48 steps X' = (a X + c) mod 2^48 and answers X' >> 17.
constexpr uint64_t kLcgA = 0x5DEECE66DULL;
constexpr uint64_t kLcgC = 0xBULL;
constexpr uint64_t kLcgMask = (1ULL << 48) - 1;

inline uint64_t lcgInverseA() {
    uint64_t inverse = kLcgA;  // Newton's iteration doubles the correct low bits each step
    for (int i = 0; i < 6; ++i) inverse *= 2 - kLcgA * inverse;
    return inverse & kLcgMask;
}

inline void setGeneratorState(uint64_t state) {
    unsigned short words[3] = {static_cast<unsigned short>(state & 0xFFFF),
                               static_cast<unsigned short>((state >> 16) & 0xFFFF),
                               static_cast<unsigned short>((state >> 32) & 0xFFFF)};
    seed48(words);
}

// The lrand48 value that GameUtility::getRandom turns into `r` (0 to 1; 1 gives
// the largest value, which the float division rounds to exactly 1).
inline long drawFor(double r) {
    if (r >= 1) return 0x7FFFFFFFL;
    return static_cast<long>(r * 2147483648.0);
}

// Makes the `n`-th next draw of GameUtility::getRandom (n >= 1) equal `r`; the
// draws before it are whatever the generator gives.
inline void forceDraw(int n, double r) {
    uint64_t state = (static_cast<uint64_t>(drawFor(r)) << 17) | 0x1234;
    const uint64_t inverse = lcgInverseA();
    for (int i = 0; i < n; ++i) state = (inverse * ((state - kLcgC) & kLcgMask)) & kLcgMask;
    setGeneratorState(state);
}

// --- the fixture -----------------------------------------------------------------

class PlayFixture : public ::testing::Test {
protected:
    static constexpr const char* kKedJNI = "com/tav/dorrik/KedJNI";

    void SetUp() override {
        launcher.prepare("play");
        stage::JniHostTable* host = stage::JniHostTable::getInstance();
        host->add(kKedJNI, "shareFacebook", "()V", [this](auto) {
            ++shares;
            return std::string();
        });
        host->add(kKedJNI, "showAdsFull", "()V", [this](auto) {
            ++adverts;
            return std::string();
        });
    }

    void TearDown() override {
        shutDown();
        stage::JniHostTable::getInstance()->removeClass(kKedJNI);
        launcher.cleanUp();
    }

    static stage::UserDefault* settings() { return stage::UserDefault::getInstance(); }

    // Launches the app on a headless window of `frame` pixels (drawing with
    // `renderer` when given), then fixes the random seed.
    bool launch(stage::Size frame = stage::Size(480, 800), stage::Renderer* renderer = nullptr, long seed = 20240601) {
        const bool launched = launcher.launch(frame, renderer);
        srand48(seed);
        return launched;
    }

    // Launches and plays on until the play screen's first run has started.
    void launchToPlay(stage::Size frame = stage::Size(480, 800), stage::Renderer* renderer = nullptr) {
        ASSERT_TRUE(launch(frame, renderer));
        for (int i = 0; i < 600 && !(play()->ball && play()->isInitted()); ++i) step(1);
        ASSERT_NE(play()->ball, nullptr);
        ASSERT_TRUE(play()->isInitted());
        step(1);  // the first frame of the run
    }

    // Takes down what the launch made, leaving the settings file in place.
    void shutDown() {
        launcher.shutDown();
        settings()->purge();
    }

    static GUIManager* screens() { return GUIManager::getInstance(); }
    static GUIGame* play() { return screens()->guiGame; }
    static GUIDialog* dialog() { return screens()->guiDialog; }
    static float W() { return stage::Director::getInstance()->getVisibleSize().width; }
    static float H() { return stage::Director::getInstance()->getVisibleSize().height; }

    int step(int frames) { return platform->step(frames, kFrame); }
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }

    // A touch down and up at (x, y) in design units (origin bottom left), a frame each.
    void tap(float x, float y) {
        const stage::Point p = stage::Director::getInstance()->convertToUI(stage::Point(x, y));
        platform->touchDown(0, p.x, p.y);
        step(1);
        platform->touchUp(0, p.x, p.y);
        step(1);
    }
    // A tap in the middle of the play field.
    void tapField() { tap(W() * 0.5f, H() * 0.4f); }
    // A tap on the button's picture, in world space.
    void tapButton(BaseButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->image, nullptr);
        const stage::Point p = button->image->getParent()->convertToWorldSpace(button->image->getPosition());
        tap(p.x, p.y);
    }

    // How many times the sound back-end was asked to play `effect`.
    int plays(const char* effect) const {
        int n = 0;
        for (const std::string& call : soundCalls) n += call == std::string("playEffect ") + effect + " 0";
        return n;
    }

    // The ball's height on screen.
    static float ballScreenY() { return play()->ball->getPositionY() + play()->world->getPositionY(); }
    // The dialog's message, or "" when it has none.
    static std::string dialogText() { return dialog()->lbMessage ? dialog()->lbMessage->getString() : std::string(); }

    apptest::GameLaunch launcher;
    std::filesystem::path& folder = launcher.folder;
    std::vector<std::string>& soundCalls = launcher.soundCalls;
    stage::HeadlessPlatform* platform = &launcher.app.platform;
    std::unique_ptr<AppDelegate>& app = launcher.delegate;
    int shares = 0;
    int adverts = 0;
};

// The same with a real GL context and a renderer, for tests that look at pixels
// or count draw calls.
class DrawnPlayFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        ASSERT_TRUE(stage::test::GLTestContext::ensure()) << stage::test::GLTestContext::lastError();
        renderer = std::make_unique<stage::Renderer>();
    }
    void TearDown() override {
        PlayFixture::TearDown();
        renderer.reset();
    }

    std::unique_ptr<stage::Renderer> renderer;
};

// Sound files of the effects the play screen uses.
inline const char* clickSound() { return GameSound::kEffects[0]; }
inline const char* eatSound() { return GameSound::kEffects[1]; }
inline const char* loseSound() { return GameSound::kEffects[3]; }
inline const char* winSound() { return GameSound::kEffects[5]; }

}  // namespace playtest
