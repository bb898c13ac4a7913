// Proves that a steady headless frame allocates nothing: every operator new in
// this test executable is counted.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "action/MoveActions.h"
#include "action/Repeat.h"
#include "action/Sequence.h"
#include "base/Touch.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "run/Scheduler.h"
#include "scene/DrawNode.h"
#include "scene/LabelBMFont.h"
#include "scene/LabelTTF.h"
#include "scene/Layer.h"
#include "scene/ParticleSystemQuad.h"
#include "scene/Sprite.h"
#include "support/CountingAllocator.h"
#include "support/GLTestContext.h"

using namespace stage;

namespace {

// Moves with a timer and claims every touch it is offered.
class Busy : public Layer {
public:
    static Busy* create() {
        auto* b = new Busy();
        b->init();
        b->autorelease();
        return b;
    }
    void update(float dt) override { setRotation(getRotation() + 90 * dt); }
    void tick(float) { ++ticks; }
    bool onTouchBegan(Touch*) override { return true; }
    void onTouchMoved(Touch* t) override { last = t->getLocation(); }
    int ticks = 0;
    Point last;
};

class SteadyFrameAllocationTest : public SceneFixture {};

TEST_F(SteadyFrameAllocationTest, SteadyFrameAllocatesNothing) {
    Busy* busy = Busy::create();
    busy->setTouchMode(Layer::TouchMode::kOneByOne);
    busy->setTouchEnabled(true);
    busy->scheduleUpdate();
    busy->schedule(schedule_selector(Busy::tick), 0.1f);
    scene->addChild(busy);
    for (int i = 0; i < 50; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i * 9), 400);
        busy->addChild(node, i % 3);
        // Long enough to run through the measured frames.
        node->runAction(MoveBy::create(100, Point(100, 100)));
    }
    // Warm up: the first frames settle buffers, a finger goes down.
    platform.touchDown(3, 100, 100);
    platform.step(5);

    // The counter is live (the replacement operator new is the one in use).
    ASSERT_TRUE(counting_allocator::selfCheck());

    counting_allocator::start();
    for (int i = 0; i < 120; ++i) {
        platform.touchMove(3, 100.0f + static_cast<float>(i % 7), 100);
        platform.step(1);
    }
    EXPECT_EQ(counting_allocator::stop(), 0);
    EXPECT_GT(busy->ticks, 10);
    EXPECT_GT(busy->getChildren()[0]->getPositionX(), 0);
    EXPECT_NE(busy->last, Point());
    platform.touchUp(3, 0, 0);
    platform.step(1);
}

// Real content through a real GL context: a sprite, both kinds of label,
// particles being born and dying, primitives, the stats overlay, and the whole
// layer shaking back and forth as the play screen does at the end of a run
// (five 0.15 s moves), over two seconds of frames.
TEST_F(SteadyFrameAllocationTest, DrawingFramesAllocateNothing) {
    ASSERT_TRUE(test::GLTestContext::ensure()) << test::GLTestContext::lastError();
    Renderer renderer;
    director->setRenderer(&renderer);
    director->setDisplayStats(true);

    Layer* shaking = Layer::create();
    scene->addChild(shaking);
    Image pixels;
    ASSERT_TRUE(pixels.initWithColor(8, 8, 255, 200, 0, 255));
    Sprite* sprite = Sprite::createWithTexture(Texture2D::createWithImage(std::move(pixels)));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100);
    sprite->setScale(4);
    shaking->addChild(sprite);
    LabelBMFont* bitmapLabel = LabelBMFont::create("Score 12", TOBBLE_ASSET_DIR "/fonts/normal/30.fnt");
    ASSERT_NE(bitmapLabel, nullptr);
    bitmapLabel->setPosition(240, 700);
    shaking->addChild(bitmapLabel);
    LabelTTF* trueTypeLabel = LabelTTF::create("Tap to hop", "Arial", 24);
    ASSERT_NE(trueTypeLabel, nullptr);
    trueTypeLabel->setPosition(240, 600);
    shaking->addChild(trueTypeLabel);
    ParticleSystemQuad* particles = ParticleSystemQuad::create(TOBBLE_TEST_FIXTURES "/nodes/burst.plist");
    ASSERT_NE(particles, nullptr);
    particles->setDuration(ParticleSystem::kDurationInfinity);
    particles->setEmissionRate(60);
    particles->setPosition(240, 300);
    shaking->addChild(particles);
    DrawNode* shapes = DrawNode::create();
    shapes->drawDot(Point(50, 400), 10, Color4F{1, 0, 0, 1});
    shapes->drawSegment(Point(60, 420), Point(200, 450), 3, Color4F{0, 1, 0, 1});
    shapes->drawLine(Point(0, 0), Point(480, 800), Color4F{1, 1, 1, 1});
    const Point dots[] = {Point(300, 100), Point(310, 110)};
    shapes->drawPoints(dots, 2, 4, Color4F{0, 0, 1, 1});
    shaking->addChild(shapes);
    shaking->runAction(RepeatForever::create(
        Sequence::createWithTwoActions(MoveBy::create(0.15f, Point(5, -3)), MoveBy::create(0.15f, Point(-5, 3)))));

    // Warm up: textures upload, programs link, buffers and the particle pool fill.
    platform.step(60);
    ASSERT_TRUE(counting_allocator::selfCheck());
    counting_allocator::start();
    platform.step(120);
    EXPECT_EQ(counting_allocator::stop(), 0);

    // The frames drew the content: several draw calls, dozens of quads, and
    // the layer moved.
    const RenderCounters& drawn = renderer.getLastFrameCounters();
    EXPECT_GE(drawn.drawCalls, 5);
    EXPECT_GE(drawn.quads, 20);
    EXPECT_GT(particles->getParticleCount(), 0u);
    EXPECT_NE(shaking->getPosition(), Point());
    director->setRenderer(nullptr);
}

}  // namespace
