// Proves that a steady headless frame allocates nothing: every operator new in
// this test executable is counted while counting is on.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "action/MoveActions.h"
#include "base/Touch.h"
#include "run/Scheduler.h"
#include "scene/Layer.h"
#include "support/CountingAllocator.h"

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
    counting_allocator::start();
    counting_allocator::probe();
    ASSERT_EQ(counting_allocator::stop(), 1);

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

}  // namespace
