/*
 * Exercises the flyer node that carries another node along an elliptical arc and then straight to
 * a target. Starting a flight computes the arc points, makes the node a child of the flyer and
 * puts it on the first point. The scheduler then takes one point per step, and reaching the last
 * one starts the straight leg, which runs as an action and ends in the call-back. Because the two
 * stages use different clocks, timers() advances only the arc and actions() only the leg, while
 * seconds() runs both. The flyer remains in its parent until its node has been taken away.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Effect/NodeFlyFlowPanMove.h"
#include "EffectsFixture.h"

namespace effectstest {
namespace {

// The end of a flight: which nodes the call-back got.
class Catcher : public stage::Ref {
public:
    // Returned autoreleased, so a caller that needs it beyond the next pool drain has to retain
    // it, as SetUp does.
    static Catcher* create() {
        auto* catcher = new Catcher();
        catcher->autorelease();
        return catcher;
    }
    // Takes a single node, the form callfuncN_selector expects.
    void caught(stage::Node* node) { nodes.push_back(node); }
    std::vector<stage::Node*> nodes;
};

// The coin and the catcher are retained for the whole test, because flyers are removed along the
// way and the checks still read both afterwards. The parent needs no extra reference: the scene
// holds it.
class FlowPanTest : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        parent = stage::Node::create();
        scene->addChild(parent);
        catcher = Catcher::create();
        catcher->retain();
        coin = stage::Node::create();
        coin->retain();
    }
    // Gives up its own references first; the base class then resets the director and drains the
    // pool.
    void TearDown() override {
        coin->release();
        catcher->release();
        EffectsFixture::TearDown();
    }

    // A flyer in `parent`, flying `coin` with the quarter arc of the examples
    // unless told otherwise, to (300, 400) in 200 ms.
    NodeFlyFlowPanMove* fly(int count = 4, float sweep = 90, bool reverse = false, float scaleY = 1) {
        // The flight is set up before the flyer enters the scene, so the coin already has its
        // first position when this returns. All flights share the centre (0, 0), the radius 100
        // and the start angle 0.
        NodeFlyFlowPanMove* flyer = NodeFlyFlowPanMove::create();
        flyer->flyFlowPanMove(coin, stage::Point(0, 0), 100, count, stage::Point(300, 400), 1, scaleY, 0, sweep, 200,
                              reverse, catcher, callfuncN_selector(Catcher::caught));
        parent->addChild(flyer);
        return flyer;
    }
    // Scheduler steps only (no action), so a frame can be as long as wanted.
    void timers(float dt) { director->getScheduler()->update(dt); }

    stage::Node* parent = nullptr;
    stage::Node* coin = nullptr;
    Catcher* catcher = nullptr;
};

// A failed ASSERT returns from this helper only, and the calling test goes on. It is still needed
// here, since the loop would otherwise index past the end of the shorter list.
void expectPoints(const std::vector<stage::Point>& got, const std::vector<stage::Point>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << what << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << what << " point " << i;
    }
}

TEST_F(FlowPanTest, TheArcHasCountPlusOnePointsOnTheEllipse) {
    const float s = 38.268343f;  // 100 sin 22.5
    const float c = 92.387953f;  // 100 cos 22.5
    const float h = 70.710678f;  // 100 sin 45
    // Point i lies at startAngle + i * sweep / count degrees, or minus that share when reversed; x
    // is the centre plus 100 * scaleX * cos, y the centre plus 100 * scaleY * sin. For the offset
    // half turn the angles are 90, 180 and 270, which gives (10, 120), (-90, 20) and (10, -80)
    // around (10, 20).
    const struct {
        const char* what;
        stage::Point center;
        int count;
        float scaleX, scaleY, startAngle, sweep;
        bool reverse;
        std::vector<stage::Point> points;
    } cases[] = {
        {"quarter", {0, 0}, 4, 1, 1, 0, 90, false, {{100, 0}, {c, s}, {h, h}, {s, c}, {0, 100}}},
        {"quarter reversed", {0, 0}, 4, 1, 1, 0, 90, true, {{100, 0}, {c, -s}, {h, -h}, {s, -c}, {0, -100}}},
        {"flattened", {0, 0}, 4, 1, 0.5f, 0, 90, false, {{100, 0}, {c, s / 2}, {h, h / 2}, {s, c / 2}, {0, 50}}},
        {"offset half turn from the top", {10, 20}, 2, 1, 1, 90, 180, false, {{10, 120}, {-90, 20}, {10, -80}}},
        {"widened, one step", {0, 0}, 1, 2, 1, 0, 90, false, {{200, 0}, {0, 100}}},
        {"reversed from 90", {0, 0}, 2, 1, 1, 90, 90, true, {{0, 100}, {h, h}, {100, 0}}},
    };
    for (const auto& k : cases) {
        NodeFlyFlowPanMove* flyer = NodeFlyFlowPanMove::create();
        stage::Node* node = stage::Node::create();
        // This form flies the arc alone: it takes neither a target point nor a call-back.
        flyer->flyFlowPan(node, k.center, 100, k.count, k.scaleX, k.scaleY, k.startAngle, k.sweep, 0, k.reverse);
        expectPoints(flyer->getArcPoints(), k.points, k.what);
        EXPECT_EQ(flyer->getPointCount(), float(k.count + 1)) << k.what;
        EXPECT_EQ(flyer->getPointsLeft(), size_t(k.count)) << k.what << ": the first is taken at once";
        EXPECT_EQ(flyer->getFlyingNode(), node) << k.what;
        EXPECT_EQ(node->getParent(), flyer) << k.what;
        EXPECT_NEAR(node->getPositionX(), k.points.front().x, 1e-3) << k.what;
        EXPECT_NEAR(node->getPositionY(), k.points.front().y, 1e-3) << k.what;
    }
}

TEST_F(FlowPanTest, EachFrameTakesAtMostOneArcPointThenTheStraightLegEndsInTheCallBack) {
    NodeFlyFlowPanMove* flyer = fly();
    EXPECT_EQ(flyer->getTargetPoint(), stage::Point(300, 400));
    // The 200 given to fly() is in milliseconds, while the flyer reports seconds.
    EXPECT_FLOAT_EQ(flyer->getMoveDuration(), 0.2f);
    EXPECT_EQ(coin->getPosition(), stage::Point(100, 0));

    // Frames of a whole second each: still one point per frame.
    std::vector<stage::Point> visited;
    // The limit of ten frames turns a flight that never reaches its straight leg into a failure
    // below instead of an endless loop.
    for (int frame = 0; frame < 10 && !flyer->isMoving(); ++frame) {
        const size_t before = flyer->getPointsLeft();
        timers(1);
        // The counts are unsigned, so a number of points left that grew would wrap to a huge
        // difference and fail here as well.
        EXPECT_LE(before - flyer->getPointsLeft(), 1u);
        // Only frames that took a point are recorded; the scheduler alone is running, so the
        // position read is the arc point itself.
        if (flyer->getPointsLeft() < before) visited.push_back(coin->getPosition());
    }
    ASSERT_TRUE(flyer->isMoving());
    // Leaves out the first point, which the node was given at the start of the flight: five
    // points, four visits.
    std::vector<stage::Point> rest(flyer->getArcPoints().begin() + 1, flyer->getArcPoints().end());
    expectPoints(visited, rest, "visited in order");
    EXPECT_NEAR(coin->getPositionX(), 0, 1e-3) << "the straight leg starts at the last arc point";
    EXPECT_NEAR(coin->getPositionY(), 100, 1e-3);

    // Half of the 0.2 s leg from (0, 100) to (300, 400), so the node is at (150, 250) and still
    // fully opaque.
    actions(0.1f);
    EXPECT_NEAR(coin->getPositionX(), 150, 1e-2);
    EXPECT_NEAR(coin->getPositionY(), 250, 1e-2);
    EXPECT_EQ(coin->getOpacity(), 255);
    EXPECT_TRUE(catcher->nodes.empty());
    actions(0.1f);
    EXPECT_EQ(coin->getPosition(), stage::Point(300, 400));
    EXPECT_EQ(coin->getOpacity(), 0) << "transparent at the end";
    EXPECT_EQ(catcher->nodes, std::vector<stage::Node*>{coin});
    EXPECT_EQ(coin->getParent(), flyer) << "the call-back decides what becomes of the node";
    // One more scheduler step gives the flyer the chance to leave; it must not, since the coin is
    // still its child.
    timers(kFrame);
    EXPECT_EQ(flyer->getParent(), parent) << "the flyer stays while it shows the node";
}

TEST_F(FlowPanTest, EachArcStepLastsItsShareOfHalfASecond) {
    for (int count : {1, 4, 12}) {
        NodeFlyFlowPanMove* flyer = fly(count);
        int frames = 0;
        // Actions stand still here, so the loop stops where the straight leg would begin. The cap
        // of 120 frames, two seconds, keeps a stuck arc from hanging the test.
        while (!flyer->isMoving() && frames < 120) {
            timers(kFrame);
            ++frames;
        }
        // The first point is shown at once; each of the other `count` follows
        // 500 / (count + 1) ms after the one before, and the last starts the
        // straight leg. A step ends on the first frame at or after its time.
        const float stepFrames = 500.0f / float(count + 1) / (1000 * kFrame);
        // With count 4 a step is 500 / 5 = 100 ms, or 6 frames, so four steps need about 24
        // frames. Each step may run up to a frame over, which allows 4 * 7 + 1 = 29.
        EXPECT_GE(frames, int(count * stepFrames)) << count;
        EXPECT_LE(frames, int(count * (stepFrames + 1)) + 1) << count;
        flyer->removeFromParent();
        // The coin is shared by all rounds, so it is detached by hand; no whole frame has run that
        // would drain the pool and free the old flyer.
        coin->removeFromParent();
    }
}

TEST_F(FlowPanTest, WithoutArcStepsTheNodeFliesStraightToTheTarget) {
    // With a count of 0 there is no first arc point to jump to, and the flight is in its straight
    // leg as soon as fly() returns.
    coin->setPosition(10, 20);
    NodeFlyFlowPanMove* flyer = fly(0);
    EXPECT_TRUE(flyer->isMoving());
    EXPECT_TRUE(flyer->getArcPoints().empty());
    EXPECT_EQ(coin->getParent(), flyer);
    seconds(0.25f);
    EXPECT_EQ(coin->getPosition(), stage::Point(300, 400));
    EXPECT_EQ(catcher->nodes, std::vector<stage::Node*>{coin});
}

TEST_F(FlowPanTest, TheManagerPlacesTheFlyerAndItLeavesOnceTheNodeIsTakenAway) {
    // A node that had a parent is taken over, keeping its own actions.
    stage::Node* holder = stage::Node::create();
    scene->addChild(holder);
    holder->addChild(coin);
    // Both the target and the selector are null, so this flight has nobody to report to.
    effectMgr->flyFlowPanMove(coin, parent, stage::Point(0, 0), 100, 4, stage::Point(300, 400), 1, 1, 0, 90, 200, false,
                              nullptr, nullptr);
    ASSERT_EQ(parent->getChildrenCount(), 1u);
    auto* flyer = dynamic_cast<NodeFlyFlowPanMove*>(parent->getChildren().front());
    ASSERT_NE(flyer, nullptr);
    EXPECT_EQ(coin->getParent(), flyer);
    EXPECT_EQ(holder->getChildrenCount(), 0u);

    // No call-back: the flight still ends, transparent at the target, and the flyer stays.
    seconds(1);
    // The arc takes 4 * 100 ms and the leg 200 ms, so one second covers the flight with time to
    // spare.
    EXPECT_EQ(coin->getPosition(), stage::Point(300, 400));
    EXPECT_EQ(coin->getOpacity(), 0);
    EXPECT_EQ(flyer->getParent(), parent);

    // The ready-made call-back removes the node; the emptied flyer then leaves too.
    stage::Node* chip = stage::Node::create();
    NodeFlyFlowPanMove* second = NodeFlyFlowPanMove::create();
    // The flyer is its own call-back target. Two steps of about 167 ms and a leg of 100 ms end
    // well within the second that follows.
    second->flyFlowPanMove(chip, stage::Point(0, 0), 50, 2, stage::Point(0, 0), 1, 1, 0, 90, 100, false, second,
                           callfuncN_selector(NodeFlyFlowPanMove::callBackFly));
    parent->addChild(second);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    seconds(1);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    // The first flyer is the one left, because it still shows the coin.
    EXPECT_EQ(parent->getChildren().front(), flyer);

    // Without a node or a parent nothing is placed.
    LogLines log;
    effectMgr->flyFlowPanMove(nullptr, parent, {}, 100, 4, {}, 1, 1, 0, 90, 200, false, nullptr, nullptr);
    stage::Node* orphan = stage::Node::create();
    effectMgr->flyFlowPanMove(orphan, nullptr, {}, 100, 4, {}, 1, 1, 0, 90, 200, false, nullptr, nullptr);
    EXPECT_EQ(log.count("flyFlowPanMove: no node or parent"), 2);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(orphan->getParent(), nullptr);
}

TEST_F(FlowPanTest, AFlightDroppedMidArcFreesItsCallBackTarget) {
    NodeFlyFlowPanMove* flyer = NodeFlyFlowPanMove::create();
    flyer->flyFlowPanMove(coin, stage::Point(0, 0), 100, 4, stage::Point(1, 1), 1, 1, 0, 90, 100, false, flyer,
                          callfuncN_selector(NodeFlyFlowPanMove::callBackFly));
    parent->addChild(flyer);
    // One frame is about 17 ms of a 100 ms step, so the flight is still on its arc when the flyer
    // is dropped.
    timers(kFrame);
    flyer->removeFromParent();  // the flyer was its own target; leak checking proves it went
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace effectstest
