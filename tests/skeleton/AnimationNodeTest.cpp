// The animation node: its own per-frame update through the engine's
// scheduler, culling, random lead, a listener that removes the node, and
// (offscreen GL) drawing every bone of one texture in one call at the node's
// place, with no allocation in steady play.

#include <cmath>

#include "ArmatureTestSupport.h"
#include "render/QuadBatch.h"
#include "render/Renderer.h"
#include "scene/RenderTexture.h"
#include "support/CountingAllocator.h"
#include "support/GLTestContext.h"

namespace {

constexpr float kStep = 0.125f;
constexpr float kFrame = 1.0f / 60;

class AnimationNodeTest : public skeltest::SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        loadRig();
    }
};

float clockOf(const TavAnimation* node) { return node->getArmature()->getAnimation()->getCurrentTime(); }

TEST_F(AnimationNodeTest, TheSchedulerDrivesTheNodeOnlyWhileItIsInTheScene) {
    TavAnimation* node = makeNode("rig");
    ASSERT_NE(node, nullptr);
    node->play("spin");
    EXPECT_TRUE(node->isUpdateScheduled());
    platform.step(5);
    EXPECT_EQ(node->getCurrentAnimationId(), "spin");
    EXPECT_EQ(node->getArmature()->getAnimation()->getLoopState(), Animation::kEnterLoop) << "not running: paused";

    scene->addChild(node);
    platform.step(6);
    EXPECT_NEAR(clockOf(node), 5 * kFrame, 1e-5) << "the first frame ends the entering phase";

    node->removeFromParent();
    EXPECT_FALSE(node->isUpdateScheduled());
    const float stopped = clockOf(node);
    platform.step(3);
    EXPECT_EQ(clockOf(node), stopped);

    // Clean-up outside the scene drops the update too; entering registers it again.
    node->cleanup();
    EXPECT_FALSE(node->isUpdateScheduled());
    scene->addChild(node);
    EXPECT_TRUE(node->isUpdateScheduled());
    platform.step(3);
    EXPECT_NEAR(clockOf(node), stopped + 3 * kFrame, 1e-5);
    node->release();
}

// Removes the node from its parent when told; the scene held the only reference.
class RemovingListener : public AnimationListener {
public:
    void onAnimationEvent(int eventType, const std::string& movementId) override {
        events.push_back(std::to_string(eventType) + " " + movementId);
        if (node) node->removeFromParent();
        node = nullptr;
    }
    TavAnimation* node = nullptr;
    std::vector<std::string> events;
};

TEST_F(AnimationNodeTest, ListenerMayRemoveTheNodeFromInsideTheEvent) {
    RemovingListener listener;
    TavAnimation* node = TavAnimation::create("rig");
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    stage::AutoreleasePool::current().drain();  // the scene alone holds it now
    listener.node = node;
    node->setAnimationListener(&listener);
    node->play("slide", 0, -1, 0);
    platform.step(3 * 60);  // 2 s of play and some
    EXPECT_EQ(listener.events, (std::vector<std::string>{"0 slide"}));
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(AnimationNodeTest, CullingDecidesWhetherTheNodeAdvances) {
    const struct {
        float x;
        float updateMode;
        bool offScreen, advances;
    } cases[] = {
        {-400, -1, true, false},  // bound (0..132 wide) entirely left of the screen
        {-400, 60, true, true},   // culled, but told to advance anyway
        {100, -1, false, true},
        {500, -1, true, false},  // right of the 480-wide window
    };
    for (const auto& c : cases) {
        TavAnimation* node = makeNode("rig");
        node->play("spin", -1, c.updateMode, -1);
        node->update(kStep);
        node->setPosition(c.x, 300);
        EXPECT_EQ(node->checkInCameraView(), c.offScreen) << c.x;
        EXPECT_EQ(node->getNeedUpdate(), !c.offScreen) << c.x;
        const float before = clockOf(node);
        node->update(kStep);
        EXPECT_EQ(clockOf(node) > before, c.advances) << c.x << " mode " << c.updateMode;
        node->release();
    }

    // Against a parent's view: the parent offset moves the node; no scale applies.
    TavAnimation* node = makeNode("rig");
    node->play("spin");
    node->setPosition(100, 300);
    node->setScale(3);
    const stage::Rect view(0, 0, 480, 800);
    EXPECT_FALSE(node->checkInCameraViewInParent({0, 0}, view));
    EXPECT_TRUE(node->checkInCameraViewInParent({-300, 0}, view)) << "upper-right x -68";
    EXPECT_FALSE(node->getNeedUpdate());
    EXPECT_FALSE(node->checkInCameraViewInParent({-200, 0}, view)) << "upper-right x 32";
    EXPECT_TRUE(node->checkInCameraViewInParent({0, 800}, view)) << "lower-left y 1068";
    node->release();
}

TEST_F(AnimationNodeTest, RandomLoopStartsCopiesAtDifferentPhases) {
    TavAnimation* a = makeNode("rig");
    TavAnimation* b = makeNode("rig");
    a->playRandomLoop("spin");
    b->playRandomLoop("spin");
    EXPECT_EQ(a->getUpdateMode(), -1);
    EXPECT_EQ(a->getCurrentAnimationId(), "spin");
    // The first of the ten steps ends the 0 s entering phase, so up to 1.8 s of lead remain.
    for (const TavAnimation* node : {a, b}) {
        EXPECT_GE(clockOf(node), 0);
        EXPECT_LT(clockOf(node), 1.8f);
    }
    EXPECT_GT(std::fabs(clockOf(a) - clockOf(b)), 1e-3);
    a->release();
    b->release();
}

// Draws nodes offscreen through the engine's renderer.
class AnimationNodeDrawTest : public AnimationNodeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage::test::GLTestContext::ensure()) << stage::test::GLTestContext::lastError();
        AnimationNodeTest::SetUp();
        renderer = new stage::Renderer();
        target = stage::RenderTexture::create(480, 800);
        ASSERT_NE(target, nullptr);
        target->retain();
    }
    void TearDown() override {
        if (target) target->release();
        delete renderer;
        AnimationNodeTest::TearDown();
    }
    // Draws `node` alone; the counters of that draw.
    stage::RenderCounters render(TavAnimation* node) {
        target->beginWithClear(*renderer, stage::Color4F{0, 0, 0, 1});
        renderer->resetCounters();
        node->visit(*renderer, stage::AffineTransform::identity());
        stage::RenderCounters counters = renderer->getCounters();
        target->end(*renderer);
        return counters;
    }
    // The pixel at design point (x, y), origin bottom left.
    static stage::Color4B at(const stage::Image& picture, float x, float y) {
        return picture.getPixel(int(x), int(800 - 1 - y));
    }

    stage::Renderer* renderer = nullptr;
    stage::RenderTexture* target = nullptr;
};

TEST_F(AnimationNodeDrawTest, NineBonesDrawInOneCallAtTheNodesPlace) {
    // "grid": nine 32 x 32 tiles 40 apart, red and green in turn, pivots at
    // their lower-left corners, so tile i covers (40 col, 40 row) + 32 x 32.
    TavAnimation* node = makeNode("grid");
    ASSERT_NE(node, nullptr);
    node->play("show");
    node->update(kFrame);
    node->setPosition(100, 200);
    EXPECT_EQ(node->getQuadBatch()->getCapacity(), TavAnimation::kInitialQuadCapacity);

    const stage::RenderCounters counters = render(node);
    EXPECT_EQ(counters.drawCalls, 1);
    EXPECT_EQ(counters.quads, 9);
    EXPECT_EQ(node->getQuadCount(), 9);
    EXPECT_EQ(node->getQuadBatch()->getCapacity(), 16u) << "grown 4 -> 8 -> 16";
    EXPECT_EQ(node->getQuadBatch()->getQuadCount(), 0u) << "emptied after the draw";

    const stage::Image picture = target->readPixels(*renderer);
    ASSERT_EQ(picture.getWidth(), 480);
    for (int i = 0; i < 9; ++i) {
        const float x = 100 + 40 * float(i % 3) + 16;
        const float y = 200 + 40 * float(i / 3) + 16;
        const stage::Color4B pixel = at(picture, x, y);
        // Bone colour 250 of 255 under alpha 250: 245 of the texture's channel.
        const stage::Color4B expected = i % 2 == 0 ? stage::Color4B{245, 0, 0, 255} : stage::Color4B{0, 245, 0, 255};
        EXPECT_LE(stage::test::colorDistance(pixel, expected), 6)
            << "tile " << i << ": " << int(pixel.r) << " " << int(pixel.g) << " " << int(pixel.b);
    }
    for (const stage::Point gap : {stage::Point(136, 216), stage::Point(116, 236), stage::Point(116, 190),
                                   stage::Point(90, 216), stage::Point(216, 316)}) {
        EXPECT_LE(stage::test::colorDistance(at(picture, gap.x, gap.y), stage::Color4B{0, 0, 0, 255}), 6)
            << gap.x << "," << gap.y;
    }

    // The same frame again reuses the grown batch.
    EXPECT_EQ(render(node).drawCalls, 1);
    EXPECT_EQ(node->getQuadBatch()->getCapacity(), 16u);
    node->release();
}

TEST_F(AnimationNodeDrawTest, CulledNodesDrawNothing) {
    TavAnimation* node = makeNode("rig");
    node->play("spin", -1, 60, -1);
    node->update(kStep);
    node->setPosition(-400, 300);
    EXPECT_EQ(render(node).drawCalls, 1) << "culling runs only when asked";
    ASSERT_TRUE(node->checkInCameraView());
    EXPECT_EQ(render(node).drawCalls, 0);
    node->setPosition(200, 300);
    ASSERT_FALSE(node->checkInCameraView());
    EXPECT_EQ(render(node).drawCalls, 1);
    node->release();
}

TEST_F(AnimationNodeDrawTest, SteadyPlayAllocatesNothing) {
    TavAnimation* node = makeNode("rig");
    node->setPosition(100, 300);
    node->play("spin");
    for (int i = 0; i < 30; ++i) {  // warm-up: buffers reach their size
        node->update(kFrame);
        render(node);
    }
    ASSERT_TRUE(counting_allocator::selfCheck()) << "the counting operator new is the one in use";
    long allocations = 0;
    for (int i = 0; i < 120; ++i) {
        counting_allocator::start();
        node->update(kFrame);
        const size_t quads = size_t(node->getQuadCount());
        allocations += counting_allocator::stop();
        target->beginWithClear(*renderer, stage::Color4F{0, 0, 0, 1});
        counting_allocator::start();
        node->visit(*renderer, stage::AffineTransform::identity());
        allocations += counting_allocator::stop();
        target->end(*renderer);
        EXPECT_EQ(quads, 2u);
    }
    EXPECT_EQ(allocations, 0);
    node->release();
}

}  // namespace
