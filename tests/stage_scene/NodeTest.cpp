/*
 * Checks the Node tree: child order, enter and exit, the fate of actions and timers on removal,
 * and coordinate conversion. Traced nodes log their life events to the fixture, so a test can
 * compare the order in which a subtree enters, exits and is destroyed. Nodes join the running
 * scene to become active, and the platform is stepped to let frames pass. Nodes are reference
 * counted, so a test that removes one and still needs it retains it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "action/MoveActions.h"
#include "base/Touch.h"
#include "run/Scheduler.h"
#include "scene/Layer.h"

using namespace stage;

namespace {

// Logs "enter:<name>" / "exit:<name>" / "tick:<name>" and its own destruction.
class Traced : public Node {
public:
    static Traced* create(const char* name, std::vector<std::string>* log) {
        auto* n = new Traced();
        n->name = name;
        n->log = log;
        n->init();
        n->autorelease();
        return n;
    }
    ~Traced() override {
        // The destructor writes to the log, so a node has to be destroyed while that log still
        // exists. The null check covers a node that was never given one.
        if (log) log->push_back("deleted:" + name);
    }
    void onEnter() override {
        // Logged before the base call, which passes the event on to the children, so a parent
        // appears ahead of its subtree.
        log->push_back("enter:" + name);
        Node::onEnter();
    }
    void onExit() override {
        log->push_back("exit:" + name);
        // The hook runs before the base class handles the exit, so it can alter the tree in the
        // middle of a removal.
        if (onExitHook) onExitHook();
        Node::onExit();
    }
    void tick(float) { log->push_back("tick:" + name); }

    std::string name;
    std::vector<std::string>* log = nullptr;
    std::function<void()> onExitHook;
};

class NodeTest : public SceneFixture {
protected:
    Traced* make(const char* name) { return Traced::create(name, &log); }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    static std::string order(Node* parent) {
        // Sorting first makes getChildren() reflect pending changes in z order. The cast below
        // requires that the children are all Traced.
        parent->sortAllChildren();
        std::string s;
        for (Node* c : parent->getChildren()) s += static_cast<Traced*>(c)->name;
        return s;
    }
    std::vector<std::string> log;
};

TEST_F(NodeTest, ZOrderThenArrivalAndReorder) {
    Node* parent = Node::create();
    parent->addChild(make("a"), 0);
    parent->addChild(make("b"), -1);
    parent->addChild(make("c"), 0);
    parent->addChild(make("d"), 1);
    parent->addChild(make("e"), -1);
    EXPECT_EQ(order(parent), "beacd");
    // A reordered child becomes the latest arrival among its equals.
    parent->reorderChild(parent->getChildren()[2], 0);  // a
    EXPECT_EQ(order(parent), "becad");
    // `d` is last in "becad". With z -1 it joins `b` and `e` as the newest of the three.
    parent->getChildren()[4]->setZOrder(-1);  // d
    EXPECT_EQ(order(parent), "bedca");
    take();
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    Traced* parent = make("p");
    Traced* child = make("c");
    child->addChild(make("g"));
    parent->addChild(child);
    EXPECT_TRUE(log.empty());  // nothing runs off-stage
    scene->addChild(parent);
    EXPECT_EQ(take(), (std::vector<std::string>{"enter:p", "enter:c", "enter:g"}));
    EXPECT_TRUE(child->getChildren()[0]->isRunning());
    // A subtree added to a running parent enters at once.
    Traced* late = make("l");
    late->addChild(make("lg"));
    child->addChild(late);
    EXPECT_EQ(take(), (std::vector<std::string>{"enter:l", "enter:lg"}));
    parent->removeFromParent();
    EXPECT_EQ(take(), (std::vector<std::string>{"exit:p", "exit:c", "exit:g", "exit:l", "exit:lg"}));
    // This has to come before the drain, which destroys `late` along with the rest of the subtree.
    EXPECT_FALSE(late->isRunning());
    AutoreleasePool::current().drain();
    // take() emptied the log, so the five entries are the deletions of p, c, g, l and lg. None of
    // them was retained by the test.
    EXPECT_EQ(log.size(), 5u);  // the removed subtree is gone
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndTimers) {
    Traced* node = make("n");
    scene->addChild(node);
    // The move covers 60 units in one second, so a single frame is enough for a position above 0.
    node->runAction(MoveBy::create(1, Point(60, 0)));
    node->schedule(schedule_selector(Traced::tick), 0);
    platform.step(1);
    EXPECT_GT(node->getPositionX(), 0);
    node->retain();
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The scheduler identifies a timer by selector and target, so the node must still be alive
    // here; hence the retain() before the removal.
    EXPECT_FALSE(director->getScheduler()->isScheduled(schedule_selector(Traced::tick), node));
    node->release();
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    Traced* node = make("n");
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Point(60, 0)));
    node->schedule(schedule_selector(Traced::tick), 0);
    platform.step(1);
    node->retain();
    node->removeFromParentAndCleanup(false);
    const float x = node->getPositionX();
    take();
    platform.step(3);
    // Exact equality is right for a float here, because a paused action must not write the
    // position at all.
    EXPECT_EQ(node->getPositionX(), x);  // paused, not stopped
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    scene->addChild(node);
    // The scene holds the node again, so the reference that bridged the gap can go.
    node->release();
    platform.step(1);
    EXPECT_GT(node->getPositionX(), x);
    // One tick for one frame: the three frames spent off-stage are not made up for.
    EXPECT_EQ(take(), (std::vector<std::string>{"enter:n", "tick:n"}));
}

TEST_F(NodeTest, ExitHandlerRemovingASiblingRemovesTheRightNodes) {
    Traced* a = make("a");
    Traced* b = make("b");
    Traced* c = make("c");
    scene->addChild(a);
    scene->addChild(b);
    scene->addChild(c);
    // Removing `a` shifts `b` from index 1 to 0 while `b` is itself being removed. An index taken
    // before the exit handler ran would then hit `c`.
    b->onExitHook = [&] { a->removeFromParent(); };
    b->removeFromParent();
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren()[0], c);
    EXPECT_EQ(b->getParent(), nullptr);
    take();
}

TEST_F(NodeTest, TransformsRotateClockwiseAroundTheAnchor) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(200, 100);
    scene->addChild(node);
    // The anchor is the centre (50, 25) and sits at (200, 100), so the lower left corner lies at
    // (150, 75). The AR variant measures from the anchor instead of that corner.
    EXPECT_TRUE(node->convertToWorldSpace({0, 0}).fuzzyEquals({150, 75}, 1e-4f));
    EXPECT_TRUE(node->convertToWorldSpaceAR({0, 0}).fuzzyEquals({200, 100}, 1e-4f));
    // 90 degrees clockwise: the node's +x axis points down the screen.
    node->setRotation(90);
    // The offset (10, 0) turns into (0, -10), which takes y from 100 to 90.
    EXPECT_TRUE(node->convertToWorldSpaceAR({10, 0}).fuzzyEquals({200, 90}, 1e-4f));
    // The conversions below are worked out for an unrotated node.
    node->setRotation(0);

    Touch* touch = Touch::create(1);
    touch->begin(Point(200, 100), Point(200, 700));
    EXPECT_TRUE(node->convertTouchToNodeSpace(touch).fuzzyEquals({50, 25}, 1e-4f));
    EXPECT_TRUE(node->convertTouchToNodeSpaceAR(touch).fuzzyEquals({0, 0}, 1e-4f));

    // A child scaled inside a moved parent; round trip back to node space.
    Node* child = Node::create();
    child->setScale(2);
    child->setPosition(10, 0);
    node->addChild(child);
    const Point world = child->convertToWorldSpace({5, 5});
    // The child doubles (5, 5) to (10, 10), its position adds (10, 0) and the node's corner adds
    // (150, 75), giving (170, 85).
    EXPECT_TRUE(world.fuzzyEquals({150 + 10 + 10, 75 + 10}, 1e-4f));
    EXPECT_TRUE(child->convertToNodeSpace(world).fuzzyEquals({5, 5}, 1e-4f));
}

TEST_F(NodeTest, SceneAndLayerIgnoreTheAnchorForPosition) {
    EXPECT_EQ(scene->getContentSize(), Size(480, 800));
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(480, 800));
    layer->setPosition(10, 20);
    scene->addChild(layer);
    // With the anchor at the centre applied to the position, the corner would land at (-230, -380)
    // instead.
    EXPECT_TRUE(layer->convertToWorldSpace({0, 0}).fuzzyEquals({10, 20}, 1e-4f));
    // Scaling still pivots around the centre.
    layer->setScale(0.5f);
    // The centre (240, 400) does not move under scaling, so just the position (10, 20) is added.
    // Scaling about the corner would give (130, 220).
    EXPECT_TRUE(layer->convertToWorldSpace({240, 400}).fuzzyEquals({250, 420}, 1e-4f));
}

}  // namespace
