// Exact timing: long runs, boundaries on the exact frame, time handed on
// from one step of a composite to the next.
#include <cmath>

#include "ActionFixture.h"
#include "action/CallFunc.h"
#include "action/DelayTime.h"
#include "action/MoveActions.h"
#include "action/Repeat.h"
#include "action/Sequence.h"
#include "action/Spawn.h"
#include "action/Speed.h"

namespace stage::testing {
namespace {

using TimingTest = ActionFixture;

// The error of adding up 10000 frame times must not shift the end: after 9999 frames the move is
// still running, and one more frame finishes it exactly on its target.
TEST_F(TimingTest, LongMoveEndsOnItsLastFrameAfterTenThousandFrames) {
    Node* node = addNode();
    node->runAction(MoveBy::create(10000 * kFrame, {1000, -500}));
    frames(5000);
    EXPECT_NEAR(node->getPositionX(), 500, 0.01);
    EXPECT_NEAR(node->getPositionY(), -250, 0.01);
    frames(4999);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Point(1000, -500));
}

TEST_F(TimingTest, RepeatForeverOfASequenceDoesNotDriftOverTenThousandFrames) {
    Node* node = addNode();
    const float leg = 0.1f;
    node->runAction(
        RepeatForever::create(Sequence::create(MoveBy::create(leg, {100, 0}), MoveBy::create(leg, {-100, 0}))));
    // Where time says the node is: a triangle wave with a period of two legs.
    auto expectedX = [&](int frame) {
        // The expected place is worked out from the frame number in double, so it gathers no error
        // of its own. At frame 7, 0.0167 s into the second leg, it is about 83.3.
        const double lap = 2.0 * leg;
        const double phase = std::fmod(frame * static_cast<double>(kFrame), lap);
        return phase < leg ? 100 * phase / leg : 100 - 100 * (phase - leg) / leg;
    };
    int done = 0;
    // None of these frames is a multiple of 6, the length of a leg, so the node is checked on a
    // slope and not at a turning point.
    for (int checkpoint : {7, 1000, 2500, 5003, 9001, 10000}) {
        frames(checkpoint - done);
        done = checkpoint;
        // The node covers 1000 units a second, so a tolerance of 0.05 allows a drift of only 0.05
        // ms.
        EXPECT_NEAR(node->getPositionX(), expectedX(checkpoint), 0.05) << "frame " << checkpoint;
        EXPECT_EQ(node->getPositionY(), 0);
    }
}

// A delay and a step length in seconds, with the frame, counted from 1, in which the call-back has
// to fire.
struct BoundaryCase {
    float delay;
    float dt;
    int expectedFrame;
};

class CallAfterDelayTest : public ActionFixture, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(CallAfterDelayTest, FiresOnTheFrameThatReachesTheDelay) {
    const BoundaryCase c = GetParam();
    Node* node = addNode();
    int frame = 0;
    // Stays at -1 if the call-back never fires, which no case expects.
    int firedOn = -1;
    node->runAction(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { firedOn = frame; })));
    // The call-back reads the loop variable itself, so it records the frame being stepped. The
    // three extra frames let a late call show up with its own number instead of as no call at all.
    for (frame = 1; frame <= c.expectedFrame + 3; ++frame) manager->update(c.dt);
    EXPECT_EQ(firedOn, c.expectedFrame);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The expected frame is the delay divided by the step, such as 0.7 * 60 = 42. Repeated steps do
// not add up to these delays exactly in floating point, and the call may still not slip by a
// frame. A delay of 0 fires in the first step.
INSTANTIATE_TEST_SUITE_P(Delays, CallAfterDelayTest,
                         ::testing::Values(BoundaryCase{0.5f, kFrame, 30}, BoundaryCase{0.1f, kFrame, 6},
                                           BoundaryCase{0.7f, kFrame, 42}, BoundaryCase{1.0f / 3, kFrame, 20},
                                           BoundaryCase{2.5f, kFrame, 150}, BoundaryCase{0.5f, 1.0f / 30, 15},
                                           BoundaryCase{0.3f, 0.1f, 3}, BoundaryCase{0, kFrame, 1}));

TEST_F(TimingTest, SequenceHandsTheLeftoverOfOneStepToTheNext) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.25f, {100, 0}), MoveBy::create(0.25f, {0, 100})));
    frames(1, 0.2f);
    EXPECT_NEAR(node->getPositionX(), 80, 1e-3);
    EXPECT_EQ(node->getPositionY(), 0);
    frames(1, 0.2f);  // 0.05 s finish the first move, 0.15 s go to the second
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 60, 1e-3);
    // By now 0.6 s have passed for a sequence of 0.5 s; the surplus must not carry the node past
    // its end.
    frames(1, 0.2f);
    EXPECT_EQ(node->getPosition(), Point(100, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(TimingTest, OneStepCanCrossSeveralStepsOfASequence) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(MoveBy::create(0.05f, {10, 0}), CallFunc::create([&] { ++calls; }),
                                     MoveBy::create(0.05f, {10, 0}), MoveBy::create(0.05f, {10, 0})));
    // 0.12 s finish two moves with the call between them and leave 0.02 s of the third move's 0.05
    // s: 10 + 10 + 4 = 24.
    frames(1, 0.12f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->getPositionX(), 24, 1e-3);
    frames(1, 0.03f);
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(calls, 1);
}

// Steps of 0.15 s are one and a half laps, so laps end in the middle of a step and the rest goes
// to the next lap.
TEST_F(TimingTest, RepeatCarriesTimeAcrossLapsAndEndsAfterItsLaps) {
    Node* node = addNode();
    int laps = 0;
    node->runAction(
        Repeat::create(Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++laps; })), 5));
    frames(1, 0.15f);
    EXPECT_EQ(laps, 1);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    // After 0.45 s in all, four laps are complete and the fifth is half done.
    frames(2, 0.15f);
    EXPECT_EQ(laps, 4);
    EXPECT_NEAR(node->getPositionX(), 45, 1e-3);
    // The total of 0.6 s would fit a sixth lap, but the repeat ends after five and leaves the rest
    // unused.
    frames(1, 0.15f);
    EXPECT_EQ(laps, 5);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// 0.35 s hold three laps of 0.1 s, and the 0.05 s left over count towards the fourth, which the
// next step completes.
TEST_F(TimingTest, RepeatForeverRunsEveryLapThatFitsInOneStep) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    frames(1, 0.35f);
    EXPECT_EQ(calls, 3);
    frames(1, 0.05f);
    EXPECT_EQ(calls, 4);
}

// Any number of laps of no length would fit into one step, so the rule of one lap per step is what
// keeps update() from looping for ever.
TEST_F(TimingTest, RepeatForeverOfNoLengthRunsOncePerStep) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimingTest, SpawnRunsTogetherAndLastsAsLongAsItsLongestAction) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Spawn::create(MoveBy::create(0.5f, {50, 0}), MoveBy::create(1.0f, {0, 100}),
                                  CallFunc::create([&] { ++calls; })));
    // The shorter move ends here at 0.5 s; for the second half it has to hold its end at 50 while
    // the longer one goes on.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100, 1e-3);
    // The call-back has no length of its own, and must still fire once and not again in each step
    // of the spawn.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// At double speed the move of one second is over in 30 frames, and after 15 of them it is halfway.
TEST_F(TimingTest, SpeedScalesTime) {
    Node* node = addNode();
    node->runAction(Speed::create(MoveBy::create(1, {100, 0}), 2));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    frames(15);
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace stage::testing
