// The splash, the play screen mid-run and the game-over dialog, drawn offscreen and checked
// against small pictures made by this test once and checked in
// (STAGE_UPDATE_GOLDENS=1 writes them anew). Both are compared at a quarter of
// the size, so the check is about what a player sees, not single pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "support/GLTestContext.h"

namespace playtest {
namespace {

constexpr int kShrink = 4;
constexpr int kTolerance = 12;

// Averages each kShrink x kShrink block of `source` into one pixel.
stage::Image shrink(const stage::Image& source) {
    const int w = source.getWidth() / kShrink;
    const int h = source.getHeight() / kShrink;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy) {
                for (int dx = 0; dx < kShrink; ++dx) {
                    const stage::Color4B c = source.getPixel(x * kShrink + dx, y * kShrink + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    sum[3] += c.a;
                }
            }
            for (int i = 0; i < 4; ++i) pixels[(static_cast<size_t>(y) * w + x) * 4 + i] = sum[i] / (kShrink * kShrink);
        }
    }
    stage::Image result;
    result.initWithPixels(pixels.data(), w, h, true);
    return result;
}

class ScreenGoldenTest : public DrawnPlayFixture {
protected:
    // The frame as the screenshot saves it, shrunk, against the checked-in picture.
    void expectLooksLike(const char* name) {
        ASSERT_TRUE(game->takeScreenshot());
        stage::Image shot;
        ASSERT_TRUE(shot.initWithFile((folder / GameClient::kScreenshotFile).string()));
        ASSERT_EQ(shot.getWidth(), 480);
        ASSERT_EQ(shot.getHeight(), 800);
        const stage::Image small = shrink(shot);
        const std::string golden = std::string(TOBBLE_TEST_FIXTURES) + "/game/" + name;
        if (std::getenv("STAGE_UPDATE_GOLDENS")) {
            ASSERT_TRUE(small.saveToPNG(golden));
        }
        stage::Image expected;
        ASSERT_TRUE(expected.initWithFile(golden)) << golden;
        std::string why;
        EXPECT_TRUE(stage::test::imagesClose(small, expected, kTolerance, &why)) << name << ": " << why;
    }
};

TEST_F(ScreenGoldenTest, TheSplashAsItStartsToFade) {
    ASSERT_TRUE(launch(stage::Size(480, 800), renderer.get()));
    step(9);  // the picture comes 0.1 s after the show, then fades over 1.5 s
    expectLooksLike("splash.png");
}

TEST_F(ScreenGoldenTest, PlayScreenMidRunAndTheGameOverDialog) {
    launchToPlay(stage::Size(480, 800), renderer.get());
    // Three hops up into the lower ring, then a moment for them to settle.
    for (int i = 0; i < 3; ++i) {
        tapField();
        seconds(0.3f);
    }
    ASSERT_EQ(play()->gameState, GUIGame::kPlaying);
    expectLooksLike("play_midrun.png");

    // Tapping on until the ball hits a ring ends the run; the dialog pops in.
    for (int i = 0; i < 600 && play()->gameState == GUIGame::kPlaying; ++i) tapField();
    ASSERT_EQ(play()->gameState, GUIGame::kRunOver);
    seconds(1.5f);
    ASSERT_TRUE(dialog()->isShown());
    expectLooksLike("game_over.png");
}

}  // namespace
}  // namespace playtest
