/*
 * Shapes are drawn through the scene code and single pixels are read back, first from an offscreen
 * image and then from the window's framebuffer. The two read paths count rows differently: an
 * Image runs from the top, while glReadPixels runs from the bottom. Sample points lie well inside
 * or outside a shape, so most comparisons can be exact.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "RenderFixture.h"
#include "scene/DrawNode.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"

namespace stage::test {
namespace {

using PrimitivesTest = RenderFixture;

TEST_F(PrimitivesTest, LinesPointsAndShapes) {
    DrawNode* draw = DrawNode::create();
    draw->drawSolidRect(Point(0, 0), Point(8, 8), Color4F{1, 0, 0, 1});
    // A height of 12.5 is the centre of pixel row 12, so the line does not fall on the border
    // between two rows. From the top that is row 31 - 12 = 19, written below as 32 - 13.
    draw->drawLine(Point(0, 12.5f), Point(16, 12.5f), Color4F{0, 1, 0, 1});
    // Size 3 around x = 12 covers 10.5 to 13.5. The centre of pixel 12 is at 12.5, inside; that of
    // pixel 14 is at 14.5, outside.
    draw->drawPoint(Point(12, 4), 3, Color4F{0, 0, 1, 1});
    draw->drawDot(Point(12, 20), 3, Color4F{1, 1, 1, 0.5f});
    draw->drawSegment(Point(2, 28), Point(6, 28), 1, Color4F{1, 1, 0, 1});
    Image image = render(draw, 16, 32);
    // Rows from the top: y up 4 is row 27.
    EXPECT_TRUE(pixelNear(image, 4, 27, Color4B{255, 0, 0, 255}, 0));
    EXPECT_TRUE(pixelNear(image, 8, 32 - 13, Color4B{0, 255, 0, 255}, 0));
    EXPECT_TRUE(pixelNear(image, 12, 32 - 5, Color4B{0, 0, 255, 255}, 0));
    EXPECT_TRUE(pixelNear(image, 14, 32 - 5, Color4B{0, 0, 0, 255}, 0));  // outside the 3-pixel point
    // Half-opaque white over black gives 0.5 * 255 = 127.5, so the default tolerance of 2 absorbs
    // the rounding.
    EXPECT_TRUE(pixelNear(image, 12, 32 - 21, Color4B{128, 128, 128, 255}));
    EXPECT_TRUE(pixelNear(image, 4, 32 - 29, Color4B{255, 255, 0, 255}, 0));
    // Shapes stay in the node from one render to the next until they are cleared; the same node
    // then leaves just the background.
    draw->clear();
    EXPECT_TRUE(pixelNear(render(draw, 16, 32), 4, 27, Color4B{0, 0, 0, 255}, 0));
}

TEST_F(PrimitivesTest, WindowFrameFollowsTheDesignResolutionPolicy) {
    // The test window is 64 x 64 pixels.
    struct Case {
        const char* name;
        Size design;
        ResolutionPolicy policy;
        int insideX, insideY, outsideX, outsideY;  // window pixels, origin bottom left
    };
    const Case cases[] = {
        // 32 x 32 design shown at scale 2: the 8 x 8 layer covers 16 x 16 pixels.
        {"scaled", Size(32, 32), ResolutionPolicy::kShowAll, 14, 14, 18, 18},
        // 32 x 64 design letterboxed in the middle at scale 1: x 16..24.
        {"letterboxed", Size(32, 64), ResolutionPolicy::kShowAll, 18, 4, 12, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director* director = Director::getInstance();
        director->setFrameSize(Size(64, 64));
        // Show-all takes the smaller of the two ratios: 64/32 and 64/64 give scale 1 for the
        // second case, and the remaining 32 pixels of width are split into bars of 16.
        director->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B{0, 200, 0, 255}, 8, 8));
        renderer->setClearColor(Color4F{0, 0, 1, 1});
        director->setRenderer(renderer);
        director->runWithScene(scene);
        director->drawScene();
        EXPECT_EQ(renderer->getLastFrameCounters().drawCalls, 1);
        EXPECT_EQ(renderer->getLastFrameCounters().flushCount(FlushReason::kEndOfFrame), 1);
        uint8_t inside[4] = {}, outside[4] = {};
        // This reads the framebuffer directly after drawScene, in RGBA order, so index 1 is the
        // layer's green and index 2 the blue of the clear colour. In the letterboxed case the
        // outside point, x = 12, lies in the left bar, so the clear has to reach the bars too.
        glReadPixels(c.insideX, c.insideY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, inside);
        glReadPixels(c.outsideX, c.outsideY, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, outside);
        EXPECT_EQ(inside[1], 200);
        EXPECT_EQ(outside[2], 255);
        // The director is a singleton holding this case's scene and a pointer to the fixture's
        // renderer; it is reset before the next case and before TearDown deletes that renderer.
        director->reset();
    }
}

}  // namespace
}  // namespace stage::test
