/*
 * Drives the running play screen with taps, button presses and stepped frames, and checks what
 * shows on it, what is played and what is stored. The set-up launches to play before each test
 * body, which then takes the screen from play(). Some steps go through input helpers, while others
 * write the screen's fields or call its methods directly to reach a state at once, so the order of
 * writes, taps and frames matters. Sounds, adverts and log lines are gathered by helpers and
 * mostly compared as counts before and after an action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Circle.h"
#include "GUI/BaseButton.h"
#include "GUI/CScaleSprite.h"
#include "GUI/Toast.h"
#include "Layer.h"
#include "PlayFixture.h"
#include "action/ActionManager.h"
#include "scene/LabelTTF.h"
#include "scene/ParticleSystemQuad.h"

namespace playtest {
namespace {

class PlayScreenTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        launchToPlay();
    }
    // Makes a sprite only to get at the texture behind a picture name. Tests compare the result
    // with pictureOf() by address, so a match relies on one name giving one shared texture object.
    static stage::Texture2D* textureOf(const char* picture) {
        CScaleSprite* sprite = CScaleSprite::create(picture, false);
        return sprite ? sprite->getTexture() : nullptr;
    }
    static stage::Texture2D* pictureOf(BaseButton* button) {
        return button->image->getSprite() ? button->image->getSprite()->getTexture() : nullptr;
    }
    static int runningActions(stage::Node* node) {
        stage::ActionManager* actions = stage::Director::getInstance()->getActionManager();
        return static_cast<int>(actions->getNumberOfRunningActionsInTarget(node));
    }
    // Looks at direct children only, not deeper. Each comparison adds 0 or 1 to the count.
    static int particlesIn(stage::Node* node) {
        int n = 0;
        for (stage::Node* child : node->getChildren()) n += dynamic_cast<stage::ParticleSystemQuad*>(child) != nullptr;
        return n;
    }
};

TEST_F(PlayScreenTest, TheLayoutPutsEveryWidgetInPlace) {
    GUIGame* g = play();
    const float w = W();
    const float h = H();
    // Shown on layer 2 with its backdrop, the only screen of the stack.
    EXPECT_EQ(g->getParent(), layerMgr->getLayerByIndex(2));
    EXPECT_TRUE(g->hasFog());
    ASSERT_EQ(screens()->getListGui().size(), 1u);
    EXPECT_EQ(screens()->getLastGui(), g);

    // Must not be null before going on, as the checks below read through it.
    ASSERT_NE(g->world, nullptr);
    EXPECT_EQ(g->world->getParent(), g);
    EXPECT_EQ(g->world->getPosition(), stage::Point(0, 0));
    EXPECT_EQ(g->ball->getParent(), g->world);
    EXPECT_FLOAT_EQ(g->ball->getRealWidth(), 20);
    EXPECT_FLOAT_EQ(g->ball->getRealHeight(), 20);
    EXPECT_FLOAT_EQ(WIDTH, 20);
    // The first frames lift the ball from 100 to the floor.
    EXPECT_FLOAT_EQ(g->ball->getPositionX(), w * 0.5f);
    EXPECT_FLOAT_EQ(g->ball->getPositionY(), h * 0.15f);
    EXPECT_EQ(g->ball->getSprite()->getColor(), (stage::Color3B{200, 200, 200}));

    ASSERT_EQ(g->obstacles.size(), 2u);
    EXPECT_FLOAT_EQ(g->obstacles[0]->y, h * 0.45f);
    EXPECT_FLOAT_EQ(g->obstacles[1]->y, h * 0.8f);
    EXPECT_FLOAT_EQ(g->obstacles[0]->getHeight(), w * 0.35f / 2);
    EXPECT_EQ(g->star->getParent(), g->world);
    EXPECT_TRUE(g->star->isVisible());
    EXPECT_FLOAT_EQ(g->star->getPositionX(), w * 0.5f);
    // The lower ring's middle, plus its getHeight(), plus a tenth of the width. On a 480 x 800
    // field that is 360 + 84 + 48 = 492.
    EXPECT_FLOAT_EQ(g->star->getPositionY(), h * 0.45f + w * 0.35f / 2 + w * 0.1f);

    ASSERT_NE(g->lbScore, nullptr);
    ASSERT_NE(g->lbHigh, nullptr);
    EXPECT_EQ(g->lbScore->getString(), "SCORE: 0");
    EXPECT_EQ(g->lbHigh->getString(), "HIGH: 0");
    // Anchored at the left edge and half height, so the text grows to the right from its x as the
    // score gets longer.
    EXPECT_EQ(g->lbScore->getAnchorPoint(), stage::Point(0, 0.5f));
    // On the buttons' row at the left; where the best goes is the HUD layout's
    // (HudLayoutTest), which keeps the two apart.
    EXPECT_FLOAT_EQ(g->lbScore->getPositionX(), w * 0.02f);
    EXPECT_FLOAT_EQ(g->lbScore->getPositionY(), g->btnBack->getPositionY());

    // The button bar, right to left: back, sound, pause; resume hidden in the middle.
    const BaseButton* back = g->btnBack;
    EXPECT_EQ(g->getButton(GUIGame::kBtnBack), g->btnBack);
    EXPECT_EQ(back->getPosition(), stage::Point(w - 0.7f * back->getWidth(), h - 0.7f * back->getHeight()));
    // Steps of 1.1 widths leave a tenth of a width between buttons of equal size. With a width of
    // 60 on a 480 field, back is at 438, sound at 372 and pause at 306.
    EXPECT_EQ(g->btnSound->getPosition(),
              stage::Point(back->getPositionX() - 1.1f * back->getWidth(), back->getPositionY()));
    EXPECT_EQ(g->btnPause->getPosition(),
              stage::Point(g->btnSound->getPositionX() - 1.1f * g->btnSound->getWidth(), back->getPositionY()));
    EXPECT_EQ(g->btnPlay->getPosition(), stage::Point(w * 0.5f, h * 0.5f));
    EXPECT_FALSE(g->btnPlay->getVisible());
    EXPECT_EQ(pictureOf(g->btnSound), textureOf(GUIGame::kSoundOnPicture));
    // Exactly one behaviour per button: a set-up that attached a second one would fail here, with
    // the id printed.
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(g->getButton(id)->getBehaviors().size(), 1u) << id;

    ASSERT_NE(Toast::current(), nullptr);
    EXPECT_EQ(Toast::current()->getLabel()->getString(), "Tap screen to move the ball");
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
}

TEST_F(PlayScreenTest, ATapHopsTheBallFortyFiveUnitsAndQuickTapsCarryItUp) {
    GUIGame* g = play();
    const float floor = H() * 0.15f;
    // Taken before the tap, so sounds played earlier do not count.
    const int clicks = plays(clickSound());
    tapField();  // the hop starts on the frame the finger lifts
    // The lift frame and these 17 make 18 frames, 0.3 s at 60 a second, which is the top of the
    // hop.
    step(17);    // 0.3 s into the hop
    EXPECT_NEAR(g->ball->getPositionY(), floor + 45, 0.5f);
    EXPECT_EQ(plays(clickSound()), clicks + 1);
    step(18);  // 0.6 s: back at the start, then held by the floor as it sinks
    EXPECT_NEAR(g->ball->getPositionY(), floor, 0.5f);
    step(30);
    EXPECT_FLOAT_EQ(g->ball->getPositionY(), floor);

    // A tap every 0.3 s gains 45 units a tap.
    for (int i = 0; i < 3; ++i) {
        tapField();
        // The tap takes frames of its own, so fewer than 18 are stepped. Each new hop starts near
        // the top of the one before: 3 * 45 = 135.
        step(16);
    }
    EXPECT_NEAR(g->ball->getPositionY(), floor + 135, 1.0f);
}

TEST_F(PlayScreenTest, TapsMoveTheBallOnlyBelowTheButtonBarAndWhilePlaying) {
    GUIGame* g = play();
    const float floor = H() * 0.15f;
    struct Case {
        const char* what;
        int state;
        float y;  // where the touch is, as a fraction of the screen height
        bool hops;
    };
    const Case cases[] = {
        {"top tenth, no button there", GUIGame::kPlaying, 0.95f, false},
        {"just below the bar", GUIGame::kPlaying, 0.89f, true},
        {"paused", GUIGame::kPaused, 0.4f, false},
        {"run over", GUIGame::kRunOver, 0.4f, false},
    };
    for (const Case& c : cases) {
        // Stops a hop left from the previous case before the ball is put back; otherwise it would
        // go on moving the ball and could pass for this tap's hop.
        g->ball->cleanup();
        g->ball->setPositionY(floor);
        // Written directly, so neither onPause() nor endGame() runs and the state alone decides
        // whether the tap counts.
        g->gameState = c.state;
        tap(W() * 0.1f, H() * c.y);
        step(10);
        EXPECT_EQ(g->ball->getPositionY() > floor + 5, c.hops) << c.what;
    }
}

TEST_F(PlayScreenTest, PauseShowsResumeOnceAndTheResumeTapOnlyResumes) {
    GUIGame* g = play();
    const float floor = H() * 0.15f;
    tapField();
    step(5);
    // Shows that a hop is in flight; without it, finding no actions after the pause would prove
    // nothing.
    ASSERT_GT(runningActions(g->ball), 0);
    tapButton(g->btnPause);
    EXPECT_EQ(g->gameState, GUIGame::kPaused);
    EXPECT_EQ(runningActions(g->ball), 0);
    EXPECT_TRUE(g->btnPlay->getVisible());
    g->onPause();  // a second pause changes nothing
    EXPECT_EQ(g->gameState, GUIGame::kPaused);
    EXPECT_TRUE(g->btnPlay->getVisible());

    // Paused: the loop stands still (not even the floor acts) while the rings turn on.
    auto* ring = dynamic_cast<Circle*>(g->obstacles[0]);
    ASSERT_NE(ring, nullptr);
    const float rotation = ring->getRing()->getRotation();
    // Below the floor, where a running loop would lift the ball again. Staying there shows that
    // the loop is stopped.
    g->ball->setPositionY(floor - 30);
    step(30);
    EXPECT_FLOAT_EQ(g->ball->getPositionY(), floor - 30);
    EXPECT_NE(ring->getRing()->getRotation(), rotation);
    // Back on the floor before resuming, so a rise afterwards can only be a hop.
    g->ball->setPositionY(floor);

    const size_t clicks = soundCalls.size();
    tapButton(g->btnPlay);
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
    EXPECT_FALSE(g->btnPlay->getVisible());
    EXPECT_EQ(soundCalls.size(), clicks + 1);  // the button's click, no hop's
    // Gives a hop wrongly started by the resume tap time to show.
    step(10);
    EXPECT_FLOAT_EQ(g->ball->getPositionY(), floor);
    EXPECT_EQ(runningActions(g->ball), 0);
    tapField();  // the next tap hops
    step(10);
    EXPECT_GT(g->ball->getPositionY(), floor + 5);

    // Pausing a run that is over does nothing.
    g->endGame();
    g->onPause();
    EXPECT_EQ(g->gameState, GUIGame::kRunOver);
    EXPECT_FALSE(g->btnPlay->getVisible());
}

TEST_F(PlayScreenTest, TheSoundButtonFlipsPictureSettingAndClicks) {
    GUIGame* g = play();
    tapButton(g->btnSound);
    EXPECT_FALSE(game->musicOn);
    EXPECT_EQ(pictureOf(g->btnSound), textureOf(GUIGame::kSoundOffPicture));
    ASSERT_TRUE(settings()->reload());
    // The default is the opposite of the expected value, so a setting that was never stored fails
    // the check.
    EXPECT_FALSE(settings()->getBoolForKey("music", true));

    // Sound off: taps are silent.
    const size_t calls = soundCalls.size();
    tapField();
    EXPECT_EQ(soundCalls.size(), calls);

    tapButton(g->btnSound);
    EXPECT_TRUE(game->musicOn);
    EXPECT_EQ(pictureOf(g->btnSound), textureOf(GUIGame::kSoundOnPicture));
    ASSERT_TRUE(settings()->reload());
    EXPECT_TRUE(settings()->getBoolForKey("music", false));
}

TEST_F(PlayScreenTest, BeatingTheBestRaisesAndStoresItAtOnce) {
    GUIGame* g = play();
    // Changes the value but not the label, which still reads 0. That lets the tie below show that
    // updateScore() left the label alone.
    game->highScore = 2;
    g->score = 2;
    g->updateScore();
    EXPECT_EQ(g->lbScore->getString(), "SCORE: 2");
    EXPECT_EQ(g->lbHigh->getString(), "HIGH: 0");  // equal is not beaten
    g->score = 3;
    g->updateScore();
    EXPECT_EQ(game->highScore, 3);
    EXPECT_EQ(g->lbHigh->getString(), "HIGH: 3");
    ASSERT_TRUE(settings()->reload());
    EXPECT_EQ(settings()->getIntegerForKey("highscore", -1), 3);
}

// A tie is judged differently here than during the run: updateScore() leaves the best label as it
// is, while endGame() announces a new highscore.
TEST_F(PlayScreenTest, TheEndOfARunSaysYourScoreOrNewHighscoreAsTheBestStands) {
    struct Case {
        int best, score;
        const char* text;
        const char* sound;
    };
    const Case cases[] = {
        {0, 0, "Game Over. New Highscore: 0", winSound()},  // a fresh install's first run
        {5, 5, "Game Over. New Highscore: 5", winSound()},  // a tie counts as a new best
        {7, 12, "Game Over. New Highscore: 12", winSound()},
        {5, 2, "Game Over. Your Score: 2", loseSound()},
    };
    GUIGame* g = play();
    for (const Case& c : cases) {
        g->newGame();
        game->highScore = c.best;
        g->score = c.score;
        const int wins = plays(winSound());
        const int losses = plays(loseSound());
        g->endGame();
        EXPECT_EQ(g->gameState, GUIGame::kRunOver);
        EXPECT_EQ(dialogText(), c.text);
        // One sound in total, so the win and lose sounds never play together. For best 5 and score
        // 2 the wins add 0 and the losses 1.
        EXPECT_EQ(plays(winSound()) - wins + plays(loseSound()) - losses, 1) << c.text;
        EXPECT_EQ(plays(c.sound), (c.sound == winSound() ? wins : losses) + 1) << c.text;
        EXPECT_EQ(game->highScore, std::max(c.best, c.score));
        ASSERT_TRUE(settings()->reload());
        // A lower score is left out because its best was set in memory only, so the store need not
        // hold it.
        if (c.score >= c.best) {
            EXPECT_EQ(settings()->getIntegerForKey("highscore", -1), c.score) << c.text;
        }

        // The dialog is on top of the play screen, which it covers.
        EXPECT_EQ(screens()->getLastGui(), dialog());
        // Still two in later rounds, so dialogs must not pile up from run to run.
        EXPECT_EQ(screens()->getListGui().size(), 2u);
        EXPECT_TRUE(g->isCovered());
        EXPECT_FALSE(g->ball->isVisible());
        EXPECT_TRUE(dialog()->btnCancel->getVisible());
        EXPECT_EQ(pictureOf(dialog()->btnOk), textureOf(GUIGame::kNewGamePicture));
        EXPECT_EQ(pictureOf(dialog()->btnCancel), textureOf(GUIGame::kSharePicture));
    }
}

TEST_F(PlayScreenTest, EveryRunEndsWithAnExplosionAndFiveShakeSteps) {
    GUIGame* g = play();
    // Made before endGame(), because the first shake step is logged during that call.
    LogLines log;
    const float ballX = g->ball->getPositionX();
    const float ballY = g->ball->getPositionY();
    g->endGame();
    ASSERT_EQ(particlesIn(g->world), 1);
    // The burst is expected as the last child of the world.
    auto* burst = dynamic_cast<stage::ParticleSystemQuad*>(g->world->getChildren().back());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), stage::Point(ballX, ballY));
    EXPECT_FALSE(burst->isBlendAdditive());
    EXPECT_EQ(log.count("DX "), 1);
    // 45 frames are 0.75 s. The offset is checked after each one, so no single step may move the
    // screen more than 5 units on either axis.
    for (int i = 0; i < 45; ++i) {
        step(1);
        EXPECT_LE(std::abs(g->getPositionX()), 5.0f);
        EXPECT_LE(std::abs(g->getPositionY()), 5.0f);
    }
    step(2);  // 0.75 s and a little
    EXPECT_EQ(g->shakeCount, 5);
    EXPECT_EQ(log.count("DX "), 5);
    EXPECT_EQ(g->getPosition(), stage::Point(0, 0));
    // One more second must add no sixth step.
    step(60);
    EXPECT_EQ(log.count("DX "), 5);
    EXPECT_EQ(particlesIn(g->world), 0);  // the burst removed itself
}

TEST_F(PlayScreenTest, TheAdvertComesFromTheFourthToTheSeventhRunAsTheDrawSays) {
    struct Case {
        int run;  // runs ended since the last advert, this one included
        double draw;
        bool advert;
    };
    // The rows fit draw < (run - 3) / 3. Run 3 gives 0, so even a draw of 0 fails; run 4 gives
    // 1/3, run 5 gives 2/3 and run 6 gives 1, each limit itself excluded; run 7 gives 4/3, which a
    // draw of 1 cannot reach.
    const Case cases[] = {
        {1, 0.0, false}, {3, 0.0, false},  {4, 0.0, true},   {4, 0.33, true}, {4, 1.0 / 3, false},
        {5, 0.66, true}, {5, 0.67, false}, {6, 0.999, true}, {6, 1.0, false}, {7, 1.0, true},
    };
    GUIGame* g = play();
    for (const Case& c : cases) {
        g->newGame();
        // One less, because endGame() counts the run it ends. For run 4 it goes from 3 to 4, then
        // to 0 if the advert comes.
        g->runsSinceAd = c.run - 1;
        const int before = adverts;
        // Set after newGame() and right before the end, so the draws are used by endGame(). A
        // further random draw ahead of the advert's would shift the count.
        forceDraw(5, c.draw);  // four shake draws, then the advert's
        g->endGame();
        EXPECT_EQ(adverts - before, c.advert ? 1 : 0) << c.run << " " << c.draw;
        EXPECT_EQ(g->runsSinceAd, c.advert ? 0 : c.run) << c.run << " " << c.draw;
    }
}

TEST_F(PlayScreenTest, TheBackButtonQuits) {
    tapButton(play()->btnBack);
    EXPECT_TRUE(stage::Director::getInstance()->isEnded());
}

TEST_F(PlayScreenTest, TheBackKeyQuitsEvenWithTheDialogUp) {
    // Puts the dialog on top of the stack, so the key is pressed while the play screen is covered.
    play()->endGame();
    platform->pressBack();
    step(1);
    EXPECT_TRUE(stage::Director::getInstance()->isEnded());
}

}  // namespace
}  // namespace playtest
