// A tap on the field and the end-of-run shake allocate nothing; every
// operator new in this test executable is counted while counting is on.
#include <gtest/gtest.h>

#include "GUIGame.h"
#include "PlayFixture.h"
#include "Sound/CSound.h"
#include "io/UserDefault.h"
#include "support/CountingAllocator.h"

namespace playtest {
namespace {

class PlayAllocationTest : public PlayFixture {};

TEST_F(PlayAllocationTest, TapsAndTheEndOfRunShakeAllocateNothing) {
    launchToPlay();
    // The real sound player: resolving the click's file by name is part of a tap.
    CSound::shared()->setPlayer(nullptr);
    GUIGame* g = play();
    tapField();  // warm-up: the click is loaded, the action slots are made
    seconds(0.5f);

    ASSERT_TRUE(counting_allocator::selfCheck());  // the counter is live

    for (int i = 0; i < 3; ++i) {
        const float before = g->ball->getPositionY();
        counting_allocator::start();
        tapField();
        EXPECT_EQ(counting_allocator::stop(), 0) << "tap " << i;
        step(10);
        EXPECT_GT(g->ball->getPositionY(), before) << "tap " << i;  // it did hop
    }
    ASSERT_EQ(g->gameState, GUIGame::kPlaying);

    g->endGame();
    step(1);
    // The new best goes to disk on a thread of its own, whose allocations would count here.
    stage::UserDefault::getInstance()->waitForBackgroundFlush();
    counting_allocator::start();
    step(40);  // the shake's legs, one after the other
    EXPECT_EQ(counting_allocator::stop(), 0);
    step(10);
    EXPECT_EQ(g->shakeCount, GUIGame::kShakeSteps);
    EXPECT_EQ(g->getPosition(), stage::Point(0, 0));
}

}  // namespace
}  // namespace playtest
