/*
 * Starts the real app delegate on a headless window and checks what start-up leaves in the game's
 * globals, the director, the layers, the shader cache and the sound recorder. Most tests go
 * through the fixture's launch and then step frames or call the game; one calls runTobble
 * directly, and the last two test plain helpers without a launch. Globals such as game and
 * layerMgr are filled by the launch, so they are read only after it has succeeded. A test that
 * launches again calls shutDown first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AppEntry.h"
#include "GUIGame.h"
#include "GUILoading.h"
#include "GameInput.h"
#include "Layer.h"
#include "MainScene.h"
#include "ShellFixture.h"
#include "Sound/GameSound.h"
#include "render/GLProgram.h"
#include "run/Director.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

namespace shelltest {
namespace {

class ShellStartTest : public ShellFixture {};

TEST_F(ShellStartTest, FirstLaunchBuildsTheShellAndSurvivesABackgroundRoundTrip) {
    // Made before the launch, because the window size line checked below is logged while the app
    // starts.
    DebugLogCapture log;
    ASSERT_TRUE(launch());
    stage::Director* director = stage::Director::getInstance();
    EXPECT_EQ(log.count("Winsize 480.000000\t"), 1);

    // The game and its first-launch settings.
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->highScore, 0);
    EXPECT_TRUE(game->musicOn);
    // Still zero because no frame has been stepped since the launch.
    EXPECT_EQ(game->deltaTime, 0);
    EXPECT_TRUE(game->cowList.empty());
    ASSERT_NE(game->playerInfo, nullptr);
    EXPECT_EQ(game->playerInfo->status, 1);

    // The director as the launch left it.
    EXPECT_EQ(director->getResolutionPolicy(), stage::ResolutionPolicy::kFixedHeight);
    EXPECT_EQ(director->getWinSize(), stage::Size(480, 800));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(stage::FileUtils::getInstance()->getSearchPaths().empty());

    // One scene: the MainScene layer and the seven layers, the fog hidden on layer 2.
    ASSERT_NE(mainScene, nullptr);
    EXPECT_EQ(director->getRunningScene(), mainScene);
    // Seven layers plus the MainScene layer make eight children; MainScene is the front one.
    ASSERT_EQ(mainScene->getChildren().size(), 8u);
    EXPECT_NE(dynamic_cast<MainScene*>(mainScene->getChildren().front()), nullptr);
    ASSERT_NE(layerMgr, nullptr);
    // Z order equals index, so a layer with a higher index draws over one with a lower index.
    for (int i = 0; i < LayerMgr::kLayerCount; ++i) {
        Layer* layer = layerMgr->getLayerByIndex(i);
        ASSERT_NE(layer, nullptr) << i;
        EXPECT_EQ(layer->getParent(), mainScene);
        EXPECT_EQ(layer->getZOrder(), i);
        EXPECT_EQ(layer->getIndex(), i);
    }
    EXPECT_NE(utility, nullptr);
    ASSERT_NE(guiMgr, nullptr);
    ASSERT_NE(guiMgr->getFogLayer(), nullptr);
    EXPECT_EQ(guiMgr->getFogLayer()->getParent(), layerMgr->getLayerByIndex(2));
    EXPECT_FALSE(guiMgr->getFogLayer()->isVisible());
    EXPECT_NE(config, nullptr);
    EXPECT_NE(effectMgr, nullptr);
    // The touch-input layer is on layer 2; nothing makes the animation catalogue.
    ASSERT_NE(gameInput, nullptr);
    EXPECT_EQ(gameInput->getParent(), layerMgr->getLayerByIndex(2));
    EXPECT_EQ(animationMgr, nullptr);

    // The three programs under their keys, and the game's sounds preloaded.
    stage::ShaderCache* shaders = stage::ShaderCache::getInstance();
    const char* const keys[] = {GameClient::kShaderGrayProgram, GameClient::kShaderNormal, GameClient::kShaderLighter};
    // The programs are retained so that their addresses stay taken. Without that, a rebuilt
    // program could land at a freed one's address and the inequality check after the return would
    // fail by chance. The last loop releases them.
    stage::GLProgram* before[3];
    for (int i = 0; i < 3; ++i) {
        before[i] = shaders->getProgram(keys[i]);
        ASSERT_NE(before[i], nullptr) << keys[i];
        before[i]->retain();
    }
    // The count is exact: start-up may ask the back-end for the effect preloads and nothing else,
    // so music started here would fail the test.
    EXPECT_EQ(soundCalls.size(), size_t(GameSound::kEffectCount));
    EXPECT_TRUE(soundHeard("preloadEffect sounds/mobile/ButtonClick.mp3"));

    // The splash is the first screen, on layer 2.
    GUIManager* screens = GUIManager::getInstance();
    EXPECT_EQ(screens->getLastGui(), screens->guiLoading);
    EXPECT_TRUE(screens->guiLoading->isShown());
    EXPECT_EQ(screens->guiLoading->getParent(), layerMgr->getLayerByIndex(2));

    // Frames reach the game through MainScene.
    EXPECT_EQ(platform->step(3, 0.02f), 3);
    EXPECT_FLOAT_EQ(game->deltaTime, 0.02f);

    // Background: drawing and the frame callback stop, the music pauses.
    soundCalls.clear();
    platform->enterBackground();
    // A step of a different length shows whether a frame got through: deltaTime would become 0.05
    // if the game were still called, and it has to stay at 0.02.
    platform->step(2, 0.05f);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(soundCalls, (std::vector<std::string>{"pauseBackgroundMusic"}));
    EXPECT_EQ(log.count("Background ***  "), 1);
    EXPECT_FLOAT_EQ(game->deltaTime, 0.02f);
    EXPECT_FALSE(screens->guiGame->isInitted());  // the play screen has nothing to pause yet

    // Foreground: running again, music resumed, programs rebuilt under the same keys.
    soundCalls.clear();
    platform->enterForeground();
    platform->step(1, 0.03f);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(soundCalls, (std::vector<std::string>{"resumeBackgroundMusic"}));
    EXPECT_EQ(log.count("Foreground ***  "), 1);
    EXPECT_EQ(platform->getRestoreCount(), 1);
    EXPECT_FLOAT_EQ(game->deltaTime, 0.03f);
    for (int i = 0; i < 3; ++i) {
        stage::GLProgram* after = shaders->getProgram(keys[i]);
        EXPECT_NE(after, nullptr) << keys[i];
        EXPECT_NE(after, before[i]) << keys[i];
        before[i]->release();
    }
}

TEST_F(ShellStartTest, StoredSettingsAreReadAndTheSoundSwitchIsSaved) {
    settings()->setIntegerForKey("highscore", 42);
    settings()->setBoolForKey("music", false);
    // Flushing writes the values out and purging drops the store in memory, so the launch has to
    // read them back from storage.
    ASSERT_TRUE(settings()->flush());
    settings()->purge();
    ASSERT_TRUE(launch());
    EXPECT_EQ(game->highScore, 42);
    EXPECT_FALSE(game->musicOn);

    game->musicOn = true;
    game->savePreference();
    // Reloading discards what is only in memory. The fallback given below is false, so true can
    // come only from the value that savePreference stored.
    ASSERT_TRUE(settings()->reload());
    EXPECT_TRUE(settings()->getBoolForKey("music", false));
}

TEST_F(ShellStartTest, LaunchPicksTheFitPolicyFromTheWindow) {
    struct Case {
        float width, height;
        stage::ResolutionPolicy policy;
        stage::Size winSize;
    };
    using P = stage::ResolutionPolicy;
    // The field is 480 x 800, a width to height ratio of 0.6. Narrower windows keep the width: 390
    // x 844 has scale 390 / 480 = 0.8125, and 844 / 0.8125 = 1038.77. Wider upright ones keep the
    // height: 768 x 1024 has scale 1024 / 800 = 1.28, and 768 / 1.28 = 600. Once the width reaches
    // the height, the design size stays as it is.
    const Case cases[] = {
        {480, 800, P::kFixedHeight, {480, 800}},  // the design's own shape
        // Taller than the field: the extra length goes to the height, at any density.
        {540, 960, P::kFixedWidth, {480, 853.3333f}},
        {720, 1280, P::kFixedWidth, {480, 853.3333f}},
        {390, 844, P::kFixedWidth, {480, 1038.7692f}},
        {1170, 2532, P::kFixedWidth, {480, 1038.7692f}},
        {480, 854, P::kFixedWidth, {480, 854}},
        // Wider than the field: the extra goes to the width.
        {500, 800, P::kFixedHeight, {500, 800}},
        {768, 1024, P::kFixedHeight, {600, 800}},
        // Landscape and square: the portrait field whole, with bars.
        {800, 480, P::kShowAll, {480, 800}},
        {900, 600, P::kShowAll, {480, 800}},
        {1000, 800, P::kShowAll, {480, 800}},
        {800, 800, P::kShowAll, {480, 800}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(launch(stage::Size(c.width, c.height))) << c.width << " x " << c.height;
        stage::Director* director = stage::Director::getInstance();
        EXPECT_EQ(director->getResolutionPolicy(), c.policy) << c.width << " x " << c.height;
        // Compared with a tolerance, since sizes such as 853.3333 are rounded quotients.
        EXPECT_NEAR(director->getWinSize().width, c.winSize.width, 0.01f) << c.width << " x " << c.height;
        EXPECT_NEAR(director->getWinSize().height, c.winSize.height, 0.01f) << c.width << " x " << c.height;
        shutDown();
    }
}

TEST_F(ShellStartTest, EndGameAndTerminateEndTheDirector) {
    DebugLogCapture log;
    ASSERT_TRUE(launch());
    game->endGame();
    EXPECT_TRUE(stage::Director::getInstance()->isEnded());
    EXPECT_EQ(log.count("###### END GAME **  1"), 1);
    EXPECT_EQ(log.count("###### END GAME **  3"), 1);

    // Launched afresh, so that the second check is about terminateApplication and not the end that
    // endGame already caused.
    shutDown();
    ASSERT_TRUE(launch());
    app->terminateApplication();
    EXPECT_TRUE(stage::Director::getInstance()->isEnded());
}

TEST_F(ShellStartTest, RunTobbleLaunchesAndRunsUntilTheDirectorEnds) {
    // runTobble is called without the fixture's launch, so the recorder has to be put in by hand
    // beforehand.
    CSound::shared()->setPlayer(new RecordingSound(&soundCalls));
    stage::HeadlessPlatform window(stage::Size(720, 1280));
    // The last argument limits the run to four frames, which the total below confirms. The
    // window's scale is 720 / 480 = 1.5 and 1280 / 1.5 = 853.33 is more than 800, hence the fixed
    // width.
    EXPECT_EQ(runTobble(window, nullptr, 4), 0);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(stage::Director::getInstance()->getTotalFrames(), 4u);
    EXPECT_EQ(stage::Director::getInstance()->getResolutionPolicy(), stage::ResolutionPolicy::kFixedWidth);
    shutDown();

    // A quit from the platform ends the loop on the first frame.
    CSound::shared()->setPlayer(new RecordingSound(&soundCalls));
    // The quit is already pending when the loop starts. No frame limit is passed this time, so the
    // run has to return because of the quit.
    window.quit();
    EXPECT_EQ(runTobble(window, nullptr), 0);
    EXPECT_TRUE(stage::Director::getInstance()->isEnded());
}

// launch passes no renderer by default, so the screenshot has to report failure and must not leave
// a file behind.
TEST_F(ShellStartTest, ScreenshotNeedsARenderer) {
    ASSERT_TRUE(launch());
    EXPECT_FALSE(game->takeScreenshot());
    EXPECT_FALSE(std::filesystem::exists(folder / GameClient::kScreenshotFile));
}

// Larger numbers are capped, not cut: 1234567 gives 999999 and not its first or last six digits.
TEST(GameClient, StandartNumPadsToSixDigitsAndCaps) {
    const std::pair<int, const char*> cases[] = {
        {0, "000000"},       {42, "000042"},      {123456, "123456"},  {999999, "999999"},
        {1000000, "999999"}, {5000000, "999999"}, {1234567, "999999"},
    };
    for (const auto& [n, text] : cases) EXPECT_EQ(GameClient::standartNum(n), text) << n;
}

TEST(LayerMgr, LayersByIndexWithinTheStackOnly) {
    stage::Scene* scene = stage::Scene::create();
    LayerMgr layers;
    EXPECT_EQ(layers.getLayerByIndex(0), nullptr);  // not made yet
    layers.addLayers(scene);
    // Valid indexes run from 0 to 6, so -1 and 7 test both edges; outside them the answer is null.
    for (int index : {-1, 7, 100, -100}) EXPECT_EQ(layers.getLayerByIndex(index), nullptr) << index;
    EXPECT_EQ(layers.getLayerByIndex(6), scene->getChildren().back());
    // Layer 0 is the front child here because this scene has no MainScene layer before it.
    EXPECT_EQ(layers.getLayerByIndex(0), scene->getChildren().front());
    EXPECT_EQ(layers.getLayerByIndex(6)->getZOrder(), 6);
    // Comes last: the scene was made by create and is not retained here, so draining the pool
    // earlier could free the layers still being checked.
    stage::AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace shelltest
