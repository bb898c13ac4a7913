/*
 * Runs a launched game with its splash up and feeds it two-finger touches to prove that none
 * reaches the input layer. A counting handler on that layer adds one to an integer in the test for
 * each touchesBegan, so the result is read there once the frames have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUILoading.h"
#include "GameInput.h"
#include "GameInputHandler.h"
#include "Layer.h"
#include "shell/ShellFixture.h"

namespace {

class CountingHandler : public GameInputHandler {
public:
    explicit CountingHandler(int* began) : began(began) {}
    void touchesBegan(const stage::TouchList&) override { ++*began; }

private:
    int* began;
};

class SplashTouchTest : public shelltest::ShellFixture {};

// The splash is shown with its backdrop on, so it claims every touch and the
// input layer under it hears nothing.
TEST_F(SplashTouchTest, TheSplashClaimsEveryTouchBeforeTheInputLayer) {
    ASSERT_TRUE(launch());
    ASSERT_NE(gameInput, nullptr);
    EXPECT_EQ(gameInput->getParent(), layerMgr->getLayerByIndex(2));
    // Without this a count of zero could just mean that the layer was not listening.
    EXPECT_TRUE(stage::Director::getInstance()->getTouchDispatcher()->isRegistered(gameInput));
    ASSERT_TRUE(GUIManager::getInstance()->guiLoading->isShown());

    int began = 0;
    gameInput->setHandler(new CountingHandler(&began));
    for (const stage::Point p : {stage::Point(10, 10), stage::Point(240, 400), stage::Point(470, 790)}) {
        platform->touchDown(0, p.x, p.y);
        // The second finger lands elsewhere: (240, 400) gives (200, 240).
        platform->touchDown(1, p.y / 2, p.x);
        platform->step(1);
        platform->touchUp(0, p.x, p.y);
        platform->touchUp(1, p.y / 2, p.x);
        platform->step(1);
    }
    EXPECT_EQ(began, 0);
}

}  // namespace
