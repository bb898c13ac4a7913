// Proves that a steady headless frame allocates nothing: every operator new in
// this test executable is counted while `gCounting` is set.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "SceneFixture.h"
#include "action/MoveActions.h"
#include "base/Touch.h"
#include "run/Scheduler.h"
#include "scene/Layer.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

void* countedAlloc(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return countedAlloc(size); }
void* operator new[](std::size_t size) { return countedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    gCounting = true;
    delete new int(1);
    gCounting = false;
    ASSERT_EQ(gAllocations.load(), 1);

    gAllocations = 0;
    gCounting = true;
    for (int i = 0; i < 120; ++i) {
        platform.touchMove(3, 100.0f + static_cast<float>(i % 7), 100);
        platform.step(1);
    }
    gCounting = false;

    EXPECT_EQ(gAllocations.load(), 0);
    EXPECT_GT(busy->ticks, 10);
    EXPECT_GT(busy->getChildren()[0]->getPositionX(), 0);
    EXPECT_NE(busy->last, Point());
    platform.touchUp(3, 0, 0);
    platform.step(1);
}

}  // namespace
