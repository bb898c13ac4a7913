// The first-run hint: a new install's first run shows it; it goes with the
// first star; it comes back after three runs in a row at 0; it never comes
// back, not even after a restart, once a run has scored.
#include <gtest/gtest.h>

#include "Circle.h"
#include "PlayFixture.h"

namespace playtest {
namespace {

class FirstRunHintTest : public PlayFixture {
protected:
    static bool hintShown() {
        GUIGame* g = play();
        return g->isHintShown() && g->hintText && g->hintText->isVisible() && g->hintMark && g->hintMark->isVisible();
    }
    // Ends the run at its score and starts the next from the dialog's first button.
    void endAndPlayAgain() {
        play()->endGame();
        seconds(0.5f);
        tapButton(dialog()->btnOk);
        step(1);
        ASSERT_EQ(play()->gameState, GUIGame::kPlaying);
    }
};

TEST_F(FirstRunHintTest, ShowsOnANewInstallAndAfterThreeRunsAtZeroButNeverOnceARunHasScored) {
    launchToPlay();
    EXPECT_TRUE(hintShown());
    // The mark rides the first ring's opening: a ball there would pass.
    const Circle* ring = dynamic_cast<Circle*>(play()->obstacles.front());
    ASSERT_NE(ring, nullptr);
    for (int frame = 0; frame < 90; frame += 15) {
        step(15);
        const stage::Point mark = play()->hintMark->getPosition();
        EXPECT_FALSE(const_cast<Circle*>(ring)->checkHit(mark.x, mark.y)) << "frame " << frame;
    }

    // Three runs at 0: the hint again on the fourth.
    const bool expected[] = {false, false, true};
    for (bool shows : expected) {
        endAndPlayAgain();
        EXPECT_EQ(hintShown(), shows);
    }

    // A star: the hint goes at once and the setting says never again.
    play()->score = 1;
    play()->updateScore();
    step(1);
    EXPECT_FALSE(hintShown());
    EXPECT_EQ(settings()->getIntegerForKey(GameClient::kSettingHintRuns, 0), -1);
    for (int run = 0; run < 4; ++run) {
        endAndPlayAgain();
        EXPECT_FALSE(hintShown()) << "run " << run;
    }

    // Nor after a restart.
    shutDown();
    launchToPlay();
    EXPECT_FALSE(hintShown());
}

}  // namespace
}  // namespace playtest
