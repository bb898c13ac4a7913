// Easing curves and the wrappers that run an action on them.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "ActionFixture.h"
#include "action/EaseActions.h"
#include "action/Easing.h"
#include "action/MoveActions.h"
#include "action/Sequence.h"

namespace stage::testing {
namespace {

// An easing curve with its mirror image. std::function lets plain functions and lambdas that fix
// an extra argument, such as the exponent, share one table.
struct Curve {
    std::string name;
    std::function<float(float)> in;
    std::function<float(float)> out;
};

const Curve kCurves[] = {
    {"power2", [](float t) { return easing::powerIn(t, 2); }, [](float t) { return easing::powerOut(t, 2); }},
    {"power3.5", [](float t) { return easing::powerIn(t, 3.5f); }, [](float t) { return easing::powerOut(t, 3.5f); }},
    {"sine", easing::sineIn, easing::sineOut},
    {"exponential", easing::exponentialIn, easing::exponentialOut},
    {"back", easing::backIn, easing::backOut},
    {"elastic", [](float t) { return easing::elasticIn(t, 0.3f); },
     [](float t) { return easing::elasticOut(t, 0.3f); }},
    {"bounce", easing::bounceIn, easing::bounceOut},
};

// The end points are compared exactly, because an eased action must land on its target and not
// just near it. In between, out(t) is in(t) turned around: for power2 at 0.25, out is 1 - 0.75 *
// 0.75 = 0.4375.
TEST(EasingTest, EveryCurveMapsZeroToZeroAndOneToOneAndOutMirrorsIn) {
    for (const Curve& c : kCurves) {
        EXPECT_EQ(c.in(0), 0) << c.name;
        EXPECT_EQ(c.in(1), 1) << c.name;
        EXPECT_EQ(c.out(0), 0) << c.name;
        EXPECT_EQ(c.out(1), 1) << c.name;
        for (float t : {0.1f, 0.25f, 0.5f, 0.8f, 0.95f}) {
            EXPECT_NEAR(c.out(t), 1 - c.in(1 - t), 1e-5) << c.name << " at " << t;
        }
    }
    // The unary plus turns the lambda into a plain function pointer; without it the two items
    // would have different types and the braced list would not compile.
    for (auto inOut : {+[](float t) { return easing::powerInOut(t, 2); }, +easing::sineInOut}) {
        EXPECT_EQ(inOut(0), 0);
        EXPECT_EQ(inOut(1), 1);
        EXPECT_NEAR(inOut(0.5f), 0.5f, 1e-6);
    }
}

TEST(EasingTest, CurvesHaveTheirShape) {
    EXPECT_NEAR(easing::powerIn(0.5f, 2), 0.25f, 1e-6);
    EXPECT_NEAR(easing::powerOut(0.5f, 2), 0.75f, 1e-6);
    // The first half is the power curve squeezed into half the time and half the height: (2 *
    // 0.25)^2 / 2 = 0.125.
    EXPECT_NEAR(easing::powerInOut(0.25f, 2), 0.125f, 1e-6);
    EXPECT_NEAR(easing::sineOut(0.5f), std::sin(std::numbers::pi / 4), 1e-6);
    EXPECT_NEAR(easing::sineIn(0.5f), 1 - std::cos(std::numbers::pi / 4), 1e-6);
    // This is (2^(10t) - 1) / (2^10 - 1) at t = 0.5. Taking off the 1 makes the curve begin at
    // exactly 0, where a bare power of two would begin slightly above it.
    EXPECT_NEAR(easing::exponentialIn(0.5f), 31.0 / 1023, 1e-6);
    EXPECT_LT(easing::backIn(0.2f), 0);                  // pulls back first
    EXPECT_GT(easing::elasticOut(0.1f, 0.3f), 1);        // springs past the end
    EXPECT_NEAR(easing::bounceOut(1 / 2.75f), 1, 1e-5);  // first touch of the ground
}

// Pairs a way to wrap an action with the curve that the wrapped action is expected to follow.
struct Wrapper {
    std::string name;
    std::function<ActionEase*(ActionInterval*)> make;
    std::function<float(float)> curve;
};

// The actions are driven by hand, without the manager: update() takes progress from 0 to 1, not
// seconds. An eased move over 100 must then stand at 100 * curve(progress), so EaseIn with rate 2
// is at 9 for a progress of 0.3.
TEST(EaseActionTest, EveryWrapperRunsItsActionOnTheCurveAndLandsExactly) {
    const Wrapper wrappers[] = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); },
         [](float t) { return easing::powerIn(t, 2); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 3); },
         [](float t) { return easing::powerOut(t, 3); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); },
         [](float t) { return easing::powerInOut(t, 2); }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, easing::sineIn},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, easing::sineOut},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, easing::sineInOut},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, easing::exponentialIn},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, easing::exponentialOut},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, easing::backIn},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, easing::backOut},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); },
         [](float t) { return easing::elasticIn(t, 0.3f); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); },
         [](float t) { return easing::elasticOut(t, 0.3f); }},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, easing::bounceIn},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, easing::bounceOut},
    };
    // The node has no parent, so the autorelease pool is what keeps it until the drain at the end;
    // draining inside the loop would take it away.
    Node* node = Node::create();
    for (const Wrapper& w : wrappers) {
        node->setPosition(0, 0);
        ActionEase* ease = w.make(MoveTo::create(1, {100, 0}));
        ASSERT_NE(ease, nullptr) << w.name;
        EXPECT_EQ(ease->getDuration(), 1) << w.name;
        ease->startWithTarget(node);
        ease->update(0);
        EXPECT_EQ(node->getPositionX(), 0) << w.name;
        ease->update(0.3f);
        EXPECT_NEAR(node->getPositionX(), 100 * w.curve(0.3f), 1e-3) << w.name;
        ease->update(1);
        EXPECT_EQ(node->getPositionX(), 100) << w.name;
        ease->stop();

        // Played backwards, the eased motion passes the same places in the other order.
        ActionEase* there = w.make(MoveBy::create(1, {100, 0}));
        ActionEase* back = there->reverse();
        ASSERT_NE(back, nullptr) << w.name;
        // The reversed move goes by -100 from wherever it starts, so the node is first put at the
        // far end. For EaseIn with rate 2, 0.3 of the way back is 100 * 0.7 * 0.7 = 49, the place
        // the forward motion has at 0.7.
        node->setPosition(100, 0);
        back->startWithTarget(node);
        back->update(0.3f);
        EXPECT_NEAR(node->getPositionX(), 100 * w.curve(0.7f), 1e-3) << w.name;
        back->stop();
        // Wrapping a null action must give null, not a wrapper around nothing.
        EXPECT_EQ(w.make(nullptr), nullptr) << w.name;
    }
    AutoreleasePool::current().drain();
}

using EasedRunTest = ActionFixture;

// A leg of 0.35 s is 21 frames of 1/60 s. The sum of the frame times may fall a hair to either
// side of the boundary, so the top is compared with a tolerance, while the final landing has to be
// exact.
TEST_F(EasedRunTest, EasedActionsInASequenceKeepExactTiming) {
    Node* node = addNode();
    node->runAction(Sequence::create(EaseSineOut::create(MoveTo::create(0.35f, {0, 50})),
                                     EaseSineOut::create(MoveTo::create(0.35f, {0, 0}))));
    frames(21);  // the second leg has just begun
    EXPECT_NEAR(node->getPositionY(), 50, 1e-4);
    frames(21);
    EXPECT_EQ(node->getPositionY(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace stage::testing
