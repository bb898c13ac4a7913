#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Circle.h"
#include "GUI/BaseButton.h"
#include "GUI/CScaleSprite.h"
#include "GUI/Toast.h"
#include "GameTexts.h"
#include "PlayFixture.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "scene/LabelTTF.h"
#include "support/GLTestContext.h"

namespace playtest {
namespace {

// Plays the opening of a run the way a careful player does: it waits on the
// floor, then climbs through each of the two opening rings when their openings
// will face the ball, hovering between the rings' bands while it waits. Each
// frame it looks ahead with the rings' own hit test at their turned angles.
class Autopilot {
public:
    explicit Autopilot(PlayFixture* fixture, float w, float h) : fixture(fixture), w(w), h(h) {}

    // Hover heights (world units) while waiting: below the lower ring, inside
    // it, between the rings, inside the upper ring, above it.
    void plan(const Circle* lower, const Circle* upper) {
        rings[0] = lower;
        rings[1] = upper;
        const float r = lower->getRing()->getRealWidth() / 2;
        const float c1 = lower->y;
        const float c2 = upper->y;
        targets = {0, c1 - 15, (c1 + r + c2 - r) / 2 - 15, c2 - 15, c2 + r + 36};
    }

    // One frame's decision: true when the player taps now.
    bool decide(const GUIGame* g) {
        const float y = g->ball->getPositionY();
        const float rotationNow = rotation(0);
        if (hasLast) rate = (rotationNow - lastRotation) * 60;
        lastRotation = rotationNow;
        hasLast = true;
        ++framesSinceTap;
        ++framesSinceHop;
        if (stage + 1 < static_cast<int>(targets.size()) && safe(y, targets[stage + 1])) ++stage;
        const bool tapNow = stage > 0 && framesSinceTap >= kTapEvery && y < targets[stage];
        if (tapNow) {
            framesSinceTap = 0;
            framesSinceHop = -1;  // the hop starts when the finger lifts, a frame later
            hopStart = y;
        }
        return tapNow;
    }

    int stage = 0;
    float rate = -90;  // degrees a second, measured

private:
    static constexpr int kTapEvery = 9;
    static constexpr int kLookAhead = 150;

    float rotation(int ring) const { return rings[ring]->getRing()->getRotation(); }

    // The ball's height `t` seconds into a hop that began at `start`.
    static float hopY(float start, float t) {
        if (t < 0.6f) {
            const float f = t / 0.6f;
            return start + 180 * f * (1 - f);
        }
        return start - 200 * std::min(t - 0.6f, 1.0f);
    }

    // Whether climbing to `target` now, and hovering there, keeps clear of both
    // rings for the next kLookAhead frames.
    bool safe(float y, float target) const {
        float start = hopStart;
        int sinceHop = framesSinceHop;
        int sinceTap = framesSinceTap;
        float ball = y;
        bool pending = false;
        const float floor = h * 0.15f;
        for (int f = 1; f <= kLookAhead; ++f) {
            ++sinceTap;
            ++sinceHop;
            if (pending) {
                pending = false;
                start = ball;
                sinceHop = 0;
            } else if (sinceTap >= kTapEvery && ball < target) {
                sinceTap = 0;
                pending = true;
            }
            if (sinceHop >= 0) ball = hopY(start, sinceHop / 60.0f);
            if (fixture_score() == 0) ball = std::max(ball, floor);
            for (int i = 0; i < 2; ++i) {
                // A margin of a fifth of a second either way for the timing of real taps.
                for (float early : {-0.2f, 0.0f, 0.2f}) {
                    const float turned = rotation(i) + rate * (f / 60.0f + early);
                    for (float dy : {-3.0f, 0.0f, 3.0f}) {
                        if (Circle::hitRing(w / 2, ball + dy, rings[i]->getRing()->getPositionX(), rings[i]->y,
                                            rings[i]->getRing()->getRealWidth(), turned))
                            return false;
                    }
                }
            }
        }
        return true;
    }
    int fixture_score() const { return GUIManager::getInstance()->guiGame->score; }

    PlayFixture* fixture;
    float w, h;
    const Circle* rings[2] = {nullptr, nullptr};
    std::vector<float> targets;
    int framesSinceTap = 100;
    int framesSinceHop = 1000;
    float hopStart = 0;
    float lastRotation = 0;
    bool hasLast = false;
};

class WholeGameTest : public PlayFixture {
protected:
    // Flies the autopilot until the run has `points` or `frames` frames have gone.
    void climbTo(int points, int frames = 60 * 40) {
        GUIGame* g = play();
        ASSERT_EQ(g->obstacles.size(), 2u);
        auto* lower = dynamic_cast<Circle*>(g->obstacles[0]);
        auto* upper = dynamic_cast<Circle*>(g->obstacles[1]);
        ASSERT_NE(lower, nullptr);
        ASSERT_NE(upper, nullptr);
        Autopilot pilot(this, W(), H());
        pilot.plan(lower, upper);
        for (int i = 0; i < frames && g->score < points && g->gameState == GUIGame::kPlaying; ++i) {
            const bool tapNow = pilot.decide(g);
            const stage::Point p = stage::Director::getInstance()->convertToUI(stage::Point(W() * 0.5f, H() * 0.3f));
            if (tapNow) platform->touchDown(0, p.x, p.y);
            if (tapping) platform->touchUp(0, p.x, p.y);
            tapping = tapNow;
            step(1);
        }
        if (tapping) {
            platform->touchUp(0, 0, 0);
            step(1);
            tapping = false;
        }
    }
    // Waits (no taps) until the run is over, at most `frames` frames.
    void waitForTheEnd(int frames = 60 * 20) {
        for (int i = 0; i < frames && play()->gameState == GUIGame::kPlaying; ++i) step(1);
    }
    // Taps as fast as a finger can until the run is over.
    void crash(int frames = 60 * 20) {
        for (int i = 0; i < frames / 2 && play()->gameState == GUIGame::kPlaying; ++i) tapField();
    }

    bool tapping = false;
};

TEST_F(WholeGameTest, ARunClimbsScoresEndsAndANewOneStartsFromTheDialog) {
    launchToPlay();
    GUIGame* g = play();
    const int eats = plays(eatSound());
    climbTo(2);
    ASSERT_EQ(g->score, 2) << "the run ended at state " << g->gameState;
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
    EXPECT_EQ(plays(eatSound()), eats + 2);
    EXPECT_EQ(g->lbScore->getString(), "SCORE: 2");
    EXPECT_EQ(g->lbHigh->getString(), "HIGH: 2");
    EXPECT_LT(g->world->getPositionY(), 0);  // it scrolled
    EXPECT_GT(g->obstacles.size(), 2u);      // and the column grew
    ASSERT_TRUE(settings()->reload());
    EXPECT_EQ(settings()->getIntegerForKey("highscore", -1), 2);  // stored while still playing

    // Let go: the ball sinks until something ends the run.
    const int wins = plays(winSound());
    waitForTheEnd();
    ASSERT_EQ(g->gameState, GUIGame::kRunOver);
    EXPECT_FALSE(g->ball->isVisible());
    EXPECT_EQ(dialogText(), "Game Over. New Highscore: 2");
    EXPECT_EQ(plays(winSound()), wins + 1);
    EXPECT_EQ(adverts, 0);
    seconds(1);
    EXPECT_EQ(g->shakeCount, 5);
    EXPECT_EQ(g->getPosition(), stage::Point(0, 0));

    // The dialog's first button starts a new run.
    tapButton(dialog()->btnOk);
    EXPECT_FALSE(dialog()->isShown());
    EXPECT_EQ(screens()->getLastGui(), g);
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
    EXPECT_EQ(g->score, 0);
    EXPECT_EQ(g->lbScore->getString(), "SCORE: 0");
    EXPECT_EQ(g->lbHigh->getString(), "HIGH: 2");
    EXPECT_TRUE(g->ball->isVisible());
    EXPECT_EQ(g->world->getPositionY(), 0);
    ASSERT_EQ(g->obstacles.size(), 2u);
    step(2);
    EXPECT_FLOAT_EQ(g->ball->getPositionY(), H() * 0.15f);

    // Straight up without looking: the lower ring ends this run, below the best.
    const int losses = plays(loseSound());
    crash();
    ASSERT_EQ(g->gameState, GUIGame::kRunOver);
    EXPECT_EQ(dialogText(), "Game Over. Your Score: 0");
    EXPECT_EQ(plays(loseSound()), losses + 1);
    EXPECT_EQ(game->highScore, 2);
}

TEST_F(WholeGameTest, TheBestScoreAndTheSoundSwitchSurviveARestart) {
    launchToPlay();
    climbTo(1);
    ASSERT_EQ(play()->score, 1);
    tapButton(play()->btnSound);
    EXPECT_FALSE(game->musicOn);
    shutDown();

    launchToPlay();  // the same data folder
    EXPECT_EQ(game->highScore, 1);
    EXPECT_FALSE(game->musicOn);
    EXPECT_EQ(play()->lbHigh->getString(), "HIGH: 1");
    CScaleSprite* off = CScaleSprite::create(GUIGame::kSoundOffPicture, false);
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(play()->btnSound->image->getSprite()->getTexture(), off->getTexture());
    const size_t calls = soundCalls.size();
    tapField();
    crash();
    EXPECT_EQ(soundCalls.size(), calls);  // silent: no click, no explosion sound
    EXPECT_EQ(dialogText(), "Game Over. Your Score: 0");
}

TEST_F(WholeGameTest, PauseResumeAndABackgroundTripKeepTheRunWaiting) {
    launchToPlay();
    GUIGame* g = play();
    auto* ring = dynamic_cast<Circle*>(g->obstacles[0]);
    ASSERT_NE(ring, nullptr);

    tapButton(g->btnPause);
    ASSERT_EQ(g->gameState, GUIGame::kPaused);
    const float y = g->ball->getPositionY();
    tapField();
    step(20);
    EXPECT_FLOAT_EQ(g->ball->getPositionY(), y);
    tapButton(g->btnPlay);
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
    step(10);
    EXPECT_FLOAT_EQ(g->ball->getPositionY(), y);  // resuming is not a hop
    tapField();
    step(10);
    EXPECT_GT(g->ball->getPositionY(), y);

    // To the background while playing, and back: still paused until resumed.
    step(60);
    platform->enterBackground();
    step(1);
    EXPECT_EQ(g->gameState, GUIGame::kPaused);
    EXPECT_TRUE(g->btnPlay->getVisible());
    const float rotation = ring->getRing()->getRotation();
    step(30);
    EXPECT_FLOAT_EQ(ring->getRing()->getRotation(), rotation);  // nothing moves while away
    platform->enterForeground();
    step(30);
    EXPECT_EQ(g->gameState, GUIGame::kPaused);
    EXPECT_NE(ring->getRing()->getRotation(), rotation);  // the rings turn again
    const float waiting = g->ball->getPositionY();
    tapButton(g->btnPlay);
    tapField();
    step(10);
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
    EXPECT_GT(g->ball->getPositionY(), waiting);
}

// Sum over the pixels of the colour differences of two pictures of one size.
double pictureDistance(const stage::Image& a, const stage::Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.getDataSize() && i < b.getDataSize(); ++i) {
        if (i % 4 != 3) sum += std::abs(int(a.getData()[i]) - int(b.getData()[i]));
    }
    return sum;
}

TEST_F(WholeGameTest, ShareSavesAnOpaquePictureOfTheFinishedRunThenStartsANewOne) {
    ASSERT_TRUE(stage::test::GLTestContext::ensure()) << stage::test::GLTestContext::lastError();
    auto renderer = std::make_unique<stage::Renderer>();
    launchToPlay(stage::Size(480, 800), renderer.get());
    LogLines log;
    climbTo(1);
    ASSERT_EQ(play()->score, 1);
    waitForTheEnd();
    ASSERT_EQ(play()->gameState, GUIGame::kRunOver);
    seconds(1);
    const std::filesystem::path shot = folder / GameClient::kScreenshotFile;
    ASSERT_FALSE(std::filesystem::exists(shot));

    // The finished run as it looks under the dialog, to compare with.
    auto capture = [&](const char* name) {
        EXPECT_TRUE(game->takeScreenshot());
        std::filesystem::rename(shot, folder / name);
        stage::Image picture;
        EXPECT_TRUE(picture.initWithFile((folder / name).string()));
        return picture;
    };
    dialog()->setVisible(false);
    const stage::Image finished = capture("finished.png");
    dialog()->setVisible(true);

    tapButton(dialog()->btnCancel);
    EXPECT_EQ(play()->gameState, GUIGame::kPlaying);
    EXPECT_EQ(play()->score, 0);
    EXPECT_FALSE(dialog()->isShown());
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(log.count("SHARE "), 1);
    stage::Image shared;
    ASSERT_TRUE(shared.initWithFile(shot.string()));
    ASSERT_EQ(shared.getWidth(), 480);
    ASSERT_EQ(shared.getHeight(), 800);
    int seeThrough = 0;
    for (size_t i = 3; i < shared.getDataSize(); i += 4) seeThrough += shared.getData()[i] != 255;
    EXPECT_EQ(seeThrough, 0);

    // It shows the run that ended (scrolled, its score on the board), not the new one.
    const stage::Image fresh = capture("fresh.png");
    EXPECT_LT(pictureDistance(shared, finished) * 4, pictureDistance(shared, fresh));
    shutDown();
    renderer.reset();
}

// A full disk (the file-size limit makes it real): the share says it failed,
// and an older picture of the same name is not handed on as this run's.
TEST_F(WholeGameTest, ShareOnAFullDiskSaysSoAndHandsNoOlderPictureOn) {
    ASSERT_TRUE(stage::test::GLTestContext::ensure()) << stage::test::GLTestContext::lastError();
    auto renderer = std::make_unique<stage::Renderer>();
    launchToPlay(stage::Size(480, 800), renderer.get());
    climbTo(1);
    waitForTheEnd();
    ASSERT_EQ(play()->gameState, GUIGame::kRunOver);
    seconds(1);
    const std::filesystem::path shot = folder / GameClient::kScreenshotFile;
    ASSERT_TRUE(game->takeScreenshot());  // the picture of an earlier share
    ASSERT_TRUE(std::filesystem::exists(shot));

    LogLines log;
    void (*previous)(int) = ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit full = saved;
    full.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    tapButton(dialog()->btnCancel);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);

    EXPECT_EQ(play()->gameState, GUIGame::kPlaying);
    EXPECT_EQ(shares, 0);
    EXPECT_EQ(log.count("SHARE "), 0);
    EXPECT_EQ(log.count("nothing shared"), 1);
    EXPECT_FALSE(std::filesystem::exists(shot));
    ASSERT_NE(Toast::current(), nullptr);
    EXPECT_EQ(Toast::current()->getLabel()->getString(), gameText(game_texts::kShareFailed));
    shutDown();
    renderer.reset();
}

TEST_F(WholeGameTest, ALandscapeWindowPlaysThePortraitGameCentredBetweenBars) {
    struct Outcome {
        stage::Size visible;
        int state = -1;
        float ballY = 0;
        std::vector<float> obstacleYs;
        float rotation = 0;
    };
    // Ten seconds without a tap.
    auto idle = [&](stage::Size window) {
        Outcome out;
        launchToPlay(window);
        seconds(10);
        out.visible = stage::Director::getInstance()->getVisibleSize();
        out.state = play()->gameState;
        out.ballY = play()->ball->getPositionY();
        for (BaseEntity* obstacle : play()->obstacles) out.obstacleYs.push_back(obstacle->y);
        out.rotation = dynamic_cast<Circle*>(play()->obstacles[0])->getRing()->getRotation();
        shutDown();
        return out;
    };
    const Outcome portrait = idle(stage::Size(480, 800));
    const Outcome landscape = idle(stage::Size(800, 480));
    EXPECT_EQ(landscape.visible, stage::Size(480, 800));
    EXPECT_EQ(landscape.state, GUIGame::kPlaying);
    EXPECT_EQ(landscape.state, portrait.state);
    EXPECT_FLOAT_EQ(landscape.ballY, portrait.ballY);
    EXPECT_EQ(landscape.obstacleYs, portrait.obstacleYs);
    EXPECT_FLOAT_EQ(landscape.rotation, portrait.rotation);

    // 0.6 pixels a unit, 256 pixels of bar on either side: a touch lands where
    // the thing under it is drawn.
    launchToPlay(stage::Size(800, 480));
    const stage::Rect viewport = stage::Director::getInstance()->getViewportRect();
    EXPECT_NEAR(viewport.origin.x, 256, 0.01f);
    EXPECT_NEAR(viewport.origin.y, 0, 0.01f);
    EXPECT_NEAR(viewport.size.width, 288, 0.01f);
    EXPECT_NEAR(viewport.size.height, 480, 0.01f);
    const stage::Point pause = play()->btnPause->getPosition();
    const float px = 256 + pause.x * 0.6f, py = 480 - pause.y * 0.6f;
    platform->touchDown(0, px, py);
    step(1);
    platform->touchUp(0, px, py);
    step(1);
    EXPECT_EQ(play()->gameState, GUIGame::kPaused);
}

}  // namespace
}  // namespace playtest
