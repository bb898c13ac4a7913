// The stats overlay: off until asked for, toggled by its key, drawn as one
// call after the frame's counters are kept, showing the frame's own figures.
// (This executable counts allocations: see SteadyFrameAllocationTest.cpp.)
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <string>

#include "SceneFixture.h"
#include "render/Renderer.h"
#include "run/StatsOverlay.h"
#include "scene/LayerColor.h"
#include "support/GLTestContext.h"

using namespace stage;

namespace {

class StatsOverlayTest : public SceneFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::GLTestContext::ensure()) << test::GLTestContext::lastError();
        // The test window's 64 x 64 pixels, one unit each, so the overlay covers its corner.
        app.start(Size(64, 64));
        scene = Scene::create();
        director->runWithScene(scene);
        renderer.setClearColor(Color4F{0, 0, 1, 1});
        director->setRenderer(&renderer);
        // Two untextured layers: two quads in one draw call.
        scene->addChild(LayerColor::create(Color4B{0, 255, 0, 255}, 4, 4));
        scene->addChild(LayerColor::create(Color4B{0, 255, 0, 255}, 4, 4));
    }
    void TearDown() override {
        director->setRenderer(nullptr);
        SceneFixture::TearDown();
    }
    // The window pixel at (x, y), origin bottom left.
    static Color4B pixel(int x, int y) {
        Color4B c;
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
        return c;
    }

    Renderer renderer;
};

TEST_F(StatsOverlayTest, F3ShowsTheFiguresWithoutCountingThemselves) {
    using Key = PlatformEvent::Key;
    platform.step(3);
    EXPECT_FALSE(director->isDisplayStats());
    const RenderCounters without = renderer.getLastFrameCounters();
    EXPECT_EQ(without.drawCalls, 1);
    EXPECT_EQ(without.quads, 2);
    EXPECT_EQ(pixel(40, 40), (Color4B{0, 0, 255, 255}));

    platform.pressKey(Key::kToggleStats);
    platform.step(2);
    ASSERT_TRUE(director->isDisplayStats());
    ASSERT_NE(director->getStatsOverlay(), nullptr);
    // The frame's figures are those of the scene alone; the overlay's own call
    // comes after them.
    EXPECT_EQ(renderer.getLastFrameCounters().drawCalls, without.drawCalls);
    EXPECT_EQ(renderer.getLastFrameCounters().quads, without.quads);
    EXPECT_EQ(renderer.getCounters().drawCalls, 1) << "the overlay is one draw call";
    const std::string text = director->getStatsOverlay()->getText();
    EXPECT_EQ(text.rfind("FPS 60.0\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nDRAWS 1\nQUADS 2\nALLOCS 0"), std::string::npos) << text;
    EXPECT_GT(director->getStatsOverlay()->getQuadCount(), std::strlen("FPSCPUMSDRAWSQUADSALLOCS"));
    // The corner is shaded over the clear colour.
    const Color4B shaded = pixel(40, 40);
    EXPECT_LT(shaded.b, 200);
    EXPECT_GT(shaded.b, 0);

    // Held, the key does not flicker the overlay; pressed again, it goes.
    platform.pressKey(Key::kToggleStats, true);
    platform.step(1);
    EXPECT_TRUE(director->isDisplayStats());
    platform.pressKey(Key::kToggleStats);
    platform.step(1);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(pixel(40, 40), (Color4B{0, 0, 255, 255}));
}

}  // namespace
