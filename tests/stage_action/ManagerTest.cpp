// The action manager: call-backs that stop, remove, destroy or start things
// from inside a step; tags; paused targets; running the same action twice.
#include <functional>

#include "ActionFixture.h"
#include "action/CallFunc.h"
#include "action/DelayTime.h"
#include "action/InstantActions.h"
#include "action/MoveActions.h"
#include "action/Repeat.h"
#include "action/RotateActions.h"
#include "action/Sequence.h"
#include "base/Log.h"
#include "support/EngineGuard.h"

namespace stage::testing {
namespace {

using ManagerTest = ActionFixture;

// A call-back target in the member-operation style.
class Counter : public Ref {
public:
    // Each call adds one, so a test can tell a call-back that ran twice from one that ran once.
    void hit() { ++hits; }
    void hitNode(Node* node) {
        ++hits;
        lastNode = node;
    }
    int hits = 0;
    Node* lastNode = nullptr;
};

TEST_F(ManagerTest, CallBackStoppingAllActionsOfItsNodeStopsTheRestOfTheSequence) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // At 60 frames a second 0.1 s is six frames, so the call-back fires in the sixth and stops the
    // sequence that is still making the call.
    node->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}),
                                     CallFunc::create([node] { node->stopAllActions(); }),
                                     MoveBy::create(0.1f, {10, 0})));
    drain();  // the manager is now the only owner of the actions
    frames(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The angle is sampled after the stop instead of being written out, so the test does not fix
    // whether the rotation still got its step in the stopping frame.
    const float rotation = node->getRotation();
    // Twelve frames would be enough for the second move to end at x = 20 if the sequence had gone
    // on.
    frames(12);
    // A finished move must land on its target exactly, so this compares without a tolerance.
    // Positions read mid-way are compared with EXPECT_NEAR.
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(node->getRotation(), rotation);
}

TEST_F(ManagerTest, CallBackRemovingItsNodeWithCleanupDestroysItSafely) {
    bool destroyed = false;
    ProbeNode* node = addProbe(&destroyed);
    Node* later = addNode();
    // The node is removed while its own sequence is being stepped, with one leg still to come and
    // a second action running on it. Neither may touch the node after that.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                     MoveBy::create(1, {10, 0})));
    node->runAction(MoveBy::create(1, {0, 10}));
    later->runAction(MoveBy::create(0.5f, {50, 0}));
    drain();
    frames(6);
    EXPECT_TRUE(destroyed);
    // Six of the thirty frames of a 0.5 s move have passed: 50 * 6 / 30 = 10. If the removal made
    // the manager skip a target, this would be one step short.
    EXPECT_NEAR(later->getPositionX(), 10, 1e-3);  // other targets still step in that frame
    frames(24);
    EXPECT_EQ(later->getPositionX(), 50);
}

TEST_F(ManagerTest, RemoveSelfRemovesAndDestroysTheNodeAtItsTurn) {
    bool destroyed = false;
    ProbeNode* node = addProbe(&destroyed);
    node->runAction(Sequence::create(MoveBy::create(0.5f, {0, 50}), Hide::create(), RemoveSelf::create()));
    drain();
    // The move lasts 0.5 s, which is 30 frames. After 29 it is unfinished and the node must still
    // be there; frame 30 ends the move and runs both instant actions in the same step.
    frames(29);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(ManagerTest, CallBackDestroyingOtherNodesWithActionsIsSafe) {
    bool earlierGone = false, laterGone = false;
    ProbeNode* earlier = addProbe(&earlierGone);
    Node* node = addNode();
    ProbeNode* later = addProbe(&laterGone);
    // Started before the calling node's sequence, while `later` starts after it, so the call-back
    // removes a target on either side of its own.
    earlier->runAction(MoveBy::create(1, {10, 0}));
    node->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([this, earlier, later] {
                                         root->removeChild(earlier);
                                         root->removeChild(later);
                                     })));
    // This action never ends by itself, so only the removal of its node can get rid of it.
    later->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    drain();
    // The delay of 0.05 s is three frames, so both nodes go in the last of these. The next three
    // frames would step a dangling target if an entry were left behind.
    frames(3);
    EXPECT_TRUE(earlierGone);
    EXPECT_TRUE(laterGone);
    frames(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ManagerTest, CallBackRemovingEveryActionOfEveryTargetIsSafe) {
    Node* a = addNode();
    Node* b = addNode();
    a->runAction(MoveBy::create(1, {10, 0}));
    // The removal covers the sequence making the call, the other action of the same node and the
    // action of another node.
    b->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([this] { manager->removeAllActions(); })));
    b->runAction(MoveBy::create(1, {10, 0}));
    drain();
    frames(3);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    // The position is read here because the test leaves open whether this node's move was stepped
    // in the frame of the removal. What counts is that it no longer changes.
    const Point stoppedAt = b->getPosition();
    frames(3);
    EXPECT_EQ(b->getPosition(), stoppedAt);
}

TEST_F(ManagerTest, ActionStartedByACallBackFirstStepsInTheNextFrame) {
    Node* node = addNode();
    node->runAction(Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([node] {
                                         node->runAction(MoveBy::create(0.1f, {0, 10}));
                                     })));
    frames(6);
    // The first move ended in frame 6 and its call-back started the second one. With y still 0,
    // the new action was not stepped in that same frame.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getPositionY(), 0);
    // The second move gets its full six frames, 7 to 12: still running after frame 11, finished
    // after frame 12.
    frames(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition(), Point(10, 10));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ManagerTest, CallBackThatStopsEverythingAndRunsAFreshSequenceRepeatsSafely) {
    // The shake pattern: each leg ends by stopping the node's actions and running the next leg.
    Node* node = addNode();
    int legs = 0;
    // The capture is by reference because the function names itself and is not yet assigned when
    // the lambda is made. Both locals must therefore outlive the frames run below.
    std::function<void()> nextLeg = [&] {
        ++legs;
        // This stops the very sequence that is making the call, which has to stay usable until the
        // call returns.
        node->stopAllActions();
        if (legs < 5) {
            node->runAction(Sequence::create(MoveTo::create(0.15f, {float(legs), 0}), CallFunc::create(nextLeg)));
        } else {
            node->setPosition(0, 0);
        }
    };
    // The legs go to x = -1, 1, 2, 3 and 4, each in 0.15 s or nine frames. The fifth call resets
    // the position and starts nothing, after about 45 frames, so 60 leave some slack.
    node->runAction(Sequence::create(MoveTo::create(0.15f, {-1, 0}), CallFunc::create(nextLeg)));
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Draining after each frame leaves nothing but the manager to keep the current leg alive.
        drain();
    }
    EXPECT_EQ(legs, 5);
    EXPECT_EQ(node->getPosition(), Point(0, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ManagerTest, StopByTagStopsOnlyTheFirstActionWithThatTag) {
    Node* node = addNode();
    Action* moveX = node->runAction(MoveBy::create(1, {10, 0}));
    Action* moveY = node->runAction(MoveBy::create(1, {0, 10}));
    // The tags are set after both actions have started, so a lookup has to read the tag an action
    // has now.
    moveX->setTag(7);
    moveY->setTag(8);
    EXPECT_EQ(node->getActionByTag(8), moveY);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    node->stopActionByTag(7);
    // Neither this tag nor the unused 9 may stop the action that is left.
    node->stopActionByTag(kActionTagInvalid);
    node->stopActionByTag(9);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(30);
    // The first move was stopped before any frame ran, so x never changed. The other is half way
    // through its second.
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);
    node->stopAction(moveY);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ManagerTest, PausedTargetsDoNotAdvance) {
    Node* idle = Node::create();  // not in the running tree
    idle->runAction(MoveBy::create(1, {10, 0}));
    EXPECT_TRUE(manager->isTargetPaused(idle));
    frames(30);
    EXPECT_EQ(idle->getPositionX(), 0);
    root->addChild(idle);  // entering resumes it
    frames(30);
    EXPECT_NEAR(idle->getPositionX(), 5, 1e-3);

    // Paused mid-way: time stands still, then goes on from there.
    idle->pauseSchedulerAndActions();
    frames(30);
    EXPECT_NEAR(idle->getPositionX(), 5, 1e-3);
    idle->resumeSchedulerAndActions();
    frames(30);
    // Only the stepped frames count: 30 before the pause and 30 after it make up the full second.
    EXPECT_EQ(idle->getPositionX(), 10);

    // A pause is remembered for actions started later.
    idle->pauseSchedulerAndActions();
    // The first move has ended, so the node has no action left when this one starts. It holds at
    // 10 while paused, then half of the move brings it to 15.
    idle->runAction(MoveBy::create(1, {10, 0}));
    frames(30);
    EXPECT_EQ(idle->getPositionX(), 10);
    idle->resumeSchedulerAndActions();
    frames(30);
    EXPECT_NEAR(idle->getPositionX(), 15, 1e-3);
}

TEST_F(ManagerTest, CallBackTargetIsRetainedAndCalledWithTheNode) {
    // Made with new, so the test owns one reference and gives it up with release() at the end.
    auto* counter = new Counter();
    Node* node = addNode();
    node->runAction(Sequence::create(CallFunc::create(counter, callfunc_selector(Counter::hit)),
                                     CallFuncN::create(counter, callfuncN_selector(Counter::hitNode))));
    // One reference is the test's own and each of the two call-back actions holds another.
    EXPECT_EQ(counter->getReferenceCount(), 3u);
    // Instant actions take no time, so one frame runs both.
    frames(1);
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(counter->lastNode, node);
    drain();  // the finished sequence goes, and its hold on the counter with it
    EXPECT_EQ(counter->getReferenceCount(), 1u);
    counter->release();
    // With no target or an empty function there is nothing to call, so creation itself gives null.
    EXPECT_EQ(CallFunc::create(nullptr, callfunc_selector(Counter::hit)), nullptr);
    EXPECT_EQ(CallFunc::create(std::function<void()>()), nullptr);
}

TEST_F(ManagerTest, AnActionRunsOnceAtATimeAndCanRunAgainWhenFinished) {
    Node* node = addNode();
    Node* other = addNode();
    // Nothing drains the pool in this test, so the pointer stays valid after the first run ends
    // and the move can be started again.
    MoveBy* move = MoveBy::create(0.1f, {10, 0});
    node->runAction(move);
    {
        // The count matches the two refused calls in this scope: an action that is already
        // running, and null.
        apptest::ExpectAssertions refused(2);
        other->runAction(move);
        node->runAction(nullptr);
    }
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    frames(6);
    EXPECT_EQ(node->getPositionX(), 10);
    node->runAction(move);
    frames(6);
    // The second run starts from where the node is now, so 10 more gives 20.
    EXPECT_EQ(node->getPositionX(), 20);
}

TEST_F(ManagerTest, ClonesAndReversesRunIndependently) {
    Node* a = addNode();
    Node* b = addNode();
    Sequence* path =
        Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([] {}), MoveBy::create(0.1f, {0, 5}));
    a->runAction(path);
    // The copy is taken while the original is already running, and must not share its progress.
    b->runAction(path->clone());
    frames(12);
    EXPECT_EQ(a->getPosition(), Point(10, 5));
    EXPECT_EQ(b->getPosition(), Point(10, 5));
    a->runAction(path->reverse());
    frames(12);
    // The reverse plays (0, -5) and then (-10, 0). The sums may leave a rounding error, hence the
    // tolerance.
    EXPECT_TRUE(a->getPosition().fuzzyEquals({0, 0}, 1e-5));
    // A move to a fixed point does not know where it came from and has no reverse. One such leg
    // makes the reverse of the whole sequence null.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), MoveTo::create(1, {}))->reverse(), nullptr);
}

}  // namespace
}  // namespace stage::testing
