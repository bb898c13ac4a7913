// The HUD (score, best and the buttons) stays readable whatever passes under
// it, at every portrait window from a small phone's to a 1080 x 1920 one: the
// obstacles scroll up under a dark backing strip, never over the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "PlayFixture.h"
#include "TwoBar.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "support/GLTestContext.h"

namespace playtest {
namespace {

// Perceived brightness, 0 to 255.
int luminance(const stage::Color4B& c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

class HudTest : public DrawnPlayFixture {
protected:
    // The frame as the screenshot saves it.
    stage::Image frame() {
        stage::Image shot;
        EXPECT_TRUE(game->takeScreenshot());
        EXPECT_TRUE(shot.initWithFile((folder / GameClient::kScreenshotFile).string()));
        return shot;
    }
    // The pixel at (x, y) in design units, y up (the picture's rows go down).
    static stage::Color4B at(const stage::Image& shot, float x, float y) {
        const float sx = shot.getWidth() / W(), sy = shot.getHeight() / H();
        const int px = std::clamp(static_cast<int>(x * sx), 0, shot.getWidth() - 1);
        const int py = std::clamp(static_cast<int>((H() - y) * sy), 0, shot.getHeight() - 1);
        return shot.getPixel(px, py);
    }
};

TEST_F(HudTest, ObstaclesUnderTheHudNeverHideItAtAnyWindowSize) {
    const stage::Size windows[] = {{320, 480}, {360, 640},  {480, 800},  {600, 800},
                                   {540, 960}, {720, 1280}, {1080, 1920}};
    for (const stage::Size& window : windows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(window.width)) + "x" +
                     std::to_string(static_cast<int>(window.height)));
        launchToPlay(window, renderer.get());
        GUIGame* g = play();
        const float w = W(), h = H();
        const float bottom = g->getHudBottom();

        // The strip reaches below every HUD element and leaves the field its room.
        struct Element {
            const char* name;
            float low;   // bottom edge
            float midX;  // a point on it
        };
        const Element elements[] = {
            {"score", g->lbScore->getPositionY() - g->lbScore->getHeight() / 2,
             g->lbScore->getPositionX() + g->lbScore->getWidth() / 2},
            {"best", g->lbHigh->getPositionY() - g->lbHigh->getHeight() / 2,
             g->lbHigh->getPositionX() + g->lbHigh->getWidth() / 2},
            {"back", g->btnBack->getPositionY() - g->btnBack->getHeight() / 2, g->btnBack->getPositionX()},
            {"sound", g->btnSound->getPositionY() - g->btnSound->getHeight() / 2, g->btnSound->getPositionX()},
            {"pause", g->btnPause->getPositionY() - g->btnPause->getHeight() / 2, g->btnPause->getPositionX()},
        };
        for (const Element& e : elements) EXPECT_GT(e.low, bottom) << e.name;
        EXPECT_GT(bottom, h * 0.85f);

        // Bright doors as tall as the HUD, across the whole width, right under it.
        auto* doors = new TwoBar();
        doors->init(h - (h - bottom) / 2 - 4, 1, h - bottom + 40, 100);
        doors->addToParent(g->world);
        step(1);
        const stage::Image shot = frame();
        doors->remove();
        delete doors;

        // Below the strip the doors show in full; seen through it they are dim,
        // far darker than the white text and the buttons' glyphs drawn on top.
        const int direct = luminance(at(shot, w * 0.5f, bottom - 8));
        const int through = luminance(at(shot, w * 0.5f, bottom + 2));
        EXPECT_GE(direct, 80);
        EXPECT_LE(through, direct * 0.6f);
        for (const Element& e : elements) {
            int brightest = 0;
            for (float y = e.low; y < h; y += 0.5f) brightest = std::max(brightest, luminance(at(shot, e.midX, y)));
            // Along a column through its middle: the text's strokes or the glyph on the button.
            EXPECT_GE(brightest, through + 100) << e.name;
        }
        shutDown();
    }
}

}  // namespace
}  // namespace playtest
