/*
 * Checks what the effect manager puts on the layer stack and when it goes away: one-shot skeleton
 * animations, rising text labels and curved moves of existing nodes. A test asks effectMgr for an
 * effect, looks at the node it placed, then moves time by hand and looks again. seconds() runs
 * whole engine frames, while actions() advances the action manager alone, which allows exact time
 * steps. Nodes that are inspected after their layer lets go of them are retained first and
 * released at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Effect/AnimationEffect.h"
#include "Effect/EffectEventListener.h"
#include "Effect/MoveEffect.h"
#include "EffectsFixture.h"
#include "GUI/LabelBM.h"
#include "Libs/TavAnimation/animation/Animation.h"
#include "action/BezierActions.h"
#include "action/Easing.h"
#include "action/RotateActions.h"
#include "support/EngineGuard.h"

namespace effectstest {
namespace {

// Movements of the test rig: "sink" plays once in 1 s (no entering time on a
// first play), "spin" loops.
constexpr const char* kOnce = "sink";
constexpr const char* kLoop = "spin";

using EffectTest = EffectsFixture;

// --- one-shot animations -------------------------------------------------------

TEST_F(EffectTest, AnAnimationEffectPlaysOnceOnLayerThreeThenLeaves) {
    // The form with a position puts the node there and applies the screen's image scale. The
    // effect registers itself as the animation's listener, and the node holds the effect as its
    // user object, so the two are expected to go together.
    AnimationEffect* effect = effectMgr->addAnimationEffect("rig", kOnce, stage::Point(50, 60));
    ASSERT_NE(effect, nullptr);
    TavAnimation* node = effect->getAnimation();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), layer(3));
    EXPECT_EQ(node->getPosition(), stage::Point(50, 60));
    EXPECT_FLOAT_EQ(node->getScale(), ScreenUtils::imageScale());
    EXPECT_EQ(node->getCurrentAnimationId(), kOnce);
    EXPECT_EQ(node->getArmature()->getAnimation()->getAnimationListener(), effect);
    EXPECT_EQ(node->getUserObject(), effect) << "the node owns its effect";

    // Without this reference the node could be freed once its layer drops it, and the checks after
    // the removal would read freed memory.
    node->retain();
    // seconds() rounds to frames of 1/60 s: 0.9 gives 54 frames, just short of the 1 s movement,
    // and the 0.2 below adds 12, reaching 66 frames or 1.1 s.
    seconds(0.9f);
    EXPECT_EQ(node->getParent(), layer(3)) << "still playing";
    seconds(0.2f);
    EXPECT_EQ(node->getParent(), nullptr) << "removed when the movement ended";
    EXPECT_EQ(layer(3)->getChildrenCount(), 0u);
    // The listener must be cleared by now, because the effect dies with its node and a pointer
    // left behind would dangle.
    EXPECT_EQ(node->getArmature()->getAnimation()->getAnimationListener(), nullptr);
    EXPECT_EQ(node->getReferenceCount(), 1u) << "only the test holds it now";
    node->release();  // frees the node and, with it, the effect
}

TEST_F(EffectTest, AnimationEffectFormsAndFailures) {
    const stage::BlendFunc additive{stage::blend::kSrcAlpha, stage::blend::kOne};
    AnimationEffect* plain = effectMgr->addAnimationEffect("rig", kOnce);
    ASSERT_NE(plain->getAnimation(), nullptr);
    EXPECT_EQ(plain->getAnimation()->getPosition(), stage::Point(0, 0));
    EXPECT_FLOAT_EQ(plain->getAnimation()->getScale(), 1) << "the form without a position is not scaled";

    AnimationEffect* blended = effectMgr->addAnimationEffect("rig", kOnce, stage::Point(5, 6), additive);
    ASSERT_NE(blended->getAnimation(), nullptr);
    EXPECT_EQ(blended->getAnimation()->getBlendFunc().src, additive.src);
    EXPECT_EQ(blended->getAnimation()->getBlendFunc().dst, additive.dst);
    EXPECT_EQ(blended->getAnimation()->getPosition(), stage::Point(5, 6));

    // A looping movement never ends: its node stays until someone removes it.
    AnimationEffect* looping = effectMgr->addAnimationEffect("rig", kLoop);
    ASSERT_NE(looping->getAnimation(), nullptr);
    // Plain, blended and looping nodes. Three seconds later the two one-shots, 1 s long each, have
    // removed themselves and the looping one is left.
    EXPECT_EQ(layer(3)->getChildrenCount(), 3u);
    seconds(3);
    EXPECT_EQ(layer(3)->getChildrenCount(), 1u);
    EXPECT_EQ(layer(3)->getChildren().front()->getUserObject(), looping);

    // An armature no skeleton has: no node, nothing on the layer.
    LogLines log;
    apptest::ExpectAssertions noArmature(1);
    AnimationEffect* missing = effectMgr->addAnimationEffect("no such armature", kOnce, stage::Point(1, 1));
    // An effect object comes back even when no node could be made, so a caller has to test
    // getAnimation() and not just the effect. addAnimation, which returns the node itself, gives
    // null instead.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getAnimation(), nullptr);
    EXPECT_EQ(log.count("Can not get data armature"), 1);
    EXPECT_EQ(layer(3)->getChildrenCount(), 1u);
}

TEST_F(EffectTest, AddAnimationPlaysInItsParentAndStaysAfterItsMovement) {
    stage::Node* parent = stage::Node::create();
    scene->addChild(parent);
    // Unlike addAnimationEffect, this hands back the bare node with no listener attached. Nothing
    // reacts to the end of the movement, so the node is still on its parent after 2 s, twice the
    // movement's length, and removing it is up to the caller.
    TavAnimation* node = effectMgr->addAnimation("rig", kOnce, 30, 40, parent, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), parent);
    EXPECT_EQ(node->getPosition(), stage::Point(30, 40));
    EXPECT_FLOAT_EQ(node->getScale(), ScreenUtils::imageScale());
    EXPECT_EQ(node->getUpdateMode(), 60) << "advances even when culled";
    EXPECT_EQ(node->getArmature()->getAnimation()->getAnimationListener(), nullptr);
    seconds(2);
    EXPECT_EQ(node->getParent(), parent);

    EXPECT_EQ(effectMgr->addAnimation(nullptr, kOnce, 0, 0, parent, 0), nullptr);
    EXPECT_EQ(effectMgr->addAnimation("rig", nullptr, 0, 0, parent, 0), nullptr);
    {
        // The inner braces end this guard right after the one call that is expected to assert.
        apptest::ExpectAssertions noArmature(1);
        EXPECT_EQ(effectMgr->addAnimation("no such armature", kOnce, 0, 0, parent, 0), nullptr);
    }
    // The single child is the first node: none of the three failed calls left anything behind.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

// --- flying text ------------------------------------------------------------------

TEST_F(EffectTest, FlyingTextRisesFadesAndIsRemovedAfterTwoSeconds) {
    effectMgr->addTextFlyEffect(stage::Point(100, 100), "+1", 4);
    ASSERT_EQ(layer(4)->getChildrenCount(), 1u);
    auto* label = dynamic_cast<LabelBM*>(layer(4)->getChildren().front());
    ASSERT_NE(label, nullptr);
    // Keeps the label readable for the last row of the timeline, where its layer has already
    // dropped it.
    label->retain();
    EXPECT_EQ(label->getString(), "+1");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getPosition(), stage::Point(100, 100));

    // Steps add up from row to row: 0.75, 1.5, 1.75, 1.99 and 2.0 s. The label climbs 50 units in
    // the first 1.5 s, then fades over 0.5 s. At 1.75 s half of 255 is left, about 127, and at
    // 1.99 s about 2 percent, or 5, hence the opacity ranges.
    const struct {
        float step;  // seconds of actions
        float y;
        int minOpacity, maxOpacity;
        bool inLayer;
    } timeline[] = {
        {0.75f, 125, 255, 255, true},  // half-way up, opaque
        {0.75f, 150, 255, 255, true},  // at the top, the fade starts
        {0.25f, 150, 120, 135, true},  // half faded
        {0.24f, 150, 0, 10, true},     // nearly gone
        {0.01f, 150, 0, 0, false},     // 2.0 s: gone, fully transparent
    };
    for (const auto& t : timeline) {
        actions(t.step);
        EXPECT_NEAR(label->getPositionX(), 100, 1e-3);
        EXPECT_NEAR(label->getPositionY(), t.y, 1e-3);
        EXPECT_GE(label->getOpacity(), t.minOpacity) << t.y;
        EXPECT_LE(label->getOpacity(), t.maxOpacity) << t.y;
        EXPECT_EQ(label->getParent() == layer(4), t.inLayer);
    }
    EXPECT_EQ(layer(4)->getChildrenCount(), 0u);
    // actions() does not empty the autorelease pool, so references waiting there must be dropped
    // before the count means anything.
    stage::AutoreleasePool::current().drain();
    EXPECT_EQ(label->getReferenceCount(), 1u) << "nothing else holds the label";
    label->release();
}

TEST_F(EffectTest, FlyingTextGoesToLayerThreeByDefaultAndNowhereOutsideTheStack) {
    effectMgr->addTextFlyEffect(stage::Point(10, 10), "hello");
    EXPECT_EQ(layer(3)->getChildrenCount(), 1u);
    LogLines log;
    for (int index : {-1, 7}) effectMgr->addTextFlyEffect(stage::Point(10, 10), "lost", index);
    EXPECT_EQ(log.count("TextFlyEffect: no layer"), 2);
    // Summing over the whole stack shows that the two rejected labels did not land on some other
    // layer; the one counted is "hello".
    int total = 0;
    for (int i = 0; i < LayerMgr::kLayerCount; ++i) total += int(layer(i)->getChildrenCount());
    EXPECT_EQ(total, 1);
    seconds(2.1f);
    EXPECT_EQ(layer(3)->getChildrenCount(), 0u);
}

// --- curved moves -------------------------------------------------------------------

class RecordingListener : public EffectEventListener {
public:
    // The log is borrowed and shared between listeners, so its order shows who was told first,
    // while nodes is kept per listener. The node pointers are not retained and serve for
    // comparison.
    RecordingListener(std::vector<std::string>* log, const char* name) : log(log), name(name) {}
    void onMoveFinished(MoveEffect* effect) override {
        log->push_back(name);
        nodes.push_back(effect->getNode());
    }
    std::vector<std::string>* log;
    const char* name;
    std::vector<stage::Node*> nodes;
};

// The point is start plus three quarters of the x distance and one quarter of the y distance. From
// (400, 200) to (0, 0) that is 400 - 300 = 100 and 200 - 50 = 150, so it works in any direction,
// and equal ends give the same point back.
TEST_F(EffectTest, TheSecondControlPointIsThreeQuartersAcrossAndAQuarterUp) {
    const struct {
        stage::Point start, target, control;
    } cases[] = {
        {{0, 0}, {400, 200}, {300, 50}},
        {{400, 200}, {0, 0}, {100, 150}},
        {{100, 100}, {100, 100}, {100, 100}},
        {{-40, 80}, {40, 0}, {20, 60}},
    };
    for (const auto& c : cases) {
        const stage::Point control = MoveEffect::controlPoint(c.start, c.target);
        EXPECT_FLOAT_EQ(control.x, c.control.x) << c.start.x << "," << c.start.y;
        EXPECT_FLOAT_EQ(control.y, c.control.y) << c.start.x << "," << c.start.y;
    }
}

TEST_F(EffectTest, AMoveTakesTheNodeToLayerFourAlongTheCurveThenTellsTheListenersInOrder) {
    std::vector<std::string> heard;
    RecordingListener first(&heard, "first");
    RecordingListener second(&heard, "second");
    effectMgr->addEventListener(&first);
    // A null listener is dropped on registration, so the count below is 2 and not 3.
    effectMgr->addEventListener(nullptr);
    effectMgr->addEventListener(&second);
    EXPECT_EQ(effectMgr->getListeners().size(), 2u);

    stage::Node* holder = stage::Node::create();
    holder->setPosition(20, 30);
    scene->addChild(holder);
    stage::Node* coin = stage::Node::create();
    coin->setPosition(10, 10);
    holder->addChild(coin);
    // At 10 s the rotation outlasts the 2.15 s move, so it must still be running at both action
    // counts below: 2 with the move, 1 after it. Changing the parent must therefore not stop the
    // node's actions.
    coin->runAction(stage::RotateBy::create(10, 360));  // its own actions go on

    // The holder's (20, 30) plus the coin's own (10, 10): the move has to convert the position so
    // that the coin does not jump when it changes parent.
    const stage::Point start(30, 40);
    const stage::Point target(400, 200);
    effectMgr->addMoveEffect(coin, target);
    EXPECT_EQ(coin->getParent(), layer(4));
    EXPECT_EQ(coin->getPosition(), start);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActionsInTarget(coin), 2u);

    // Half-way in time the node is where the eased curve puts it.
    actions(2.15f / 2);
    // Easing bends time, not the path: the eased fraction is fed to the curve. The start serves as
    // first control point too, and the second is (307.5, 80) for these ends.
    const float eased = stage::easing::sineIn(0.5f);
    const stage::Point expected =
        stage::cubicBezierPoint(start, start, MoveEffect::controlPoint(start, target), target, eased);
    EXPECT_NEAR(coin->getPositionX(), expected.x, 0.05);
    EXPECT_NEAR(coin->getPositionY(), expected.y, 0.05);
    EXPECT_TRUE(heard.empty());

    actions(2.15f / 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(first.nodes, std::vector<stage::Node*>{coin});
    EXPECT_EQ(coin->getParent(), layer(4)) << "the node stays at the target";
    EXPECT_NEAR(coin->getPositionX(), target.x, 1e-3);
    EXPECT_NEAR(coin->getPositionY(), target.y, 1e-3);
    EXPECT_EQ(director->getActionManager()->getNumberOfRunningActionsInTarget(coin), 1u) << "the rotation";

    // Both listeners live on this function's stack, while the manager lasts until TearDown, so
    // they must be taken out before they go out of scope.
    effectMgr->removeEventListener(&first);
    effectMgr->removeEventListener(&second);
}

TEST_F(EffectTest, MovesWithoutListenersParentsOrNodes) {
    std::vector<std::string> heard;
    RecordingListener listener(&heard, "listener");

    // No listener: the end reports to nobody and the node stays in layer 4.
    stage::Node* loose = stage::Node::create();
    loose->setPosition(5, 5);
    effectMgr->addMoveEffect(loose, stage::Point(100, 100));
    EXPECT_EQ(loose->getParent(), layer(4)) << "a node without a parent starts where it stands";
    EXPECT_EQ(loose->getPosition(), stage::Point(5, 5));
    // Longer than the 2.15 s a move takes, so its end has certainly been passed.
    seconds(2.5f);
    EXPECT_EQ(loose->getParent(), layer(4));
    EXPECT_NEAR(loose->getPositionX(), 100, 1e-3);

    // A null node starts nothing and reports nothing.
    effectMgr->addEventListener(&listener);
    // The listener is registered beforehand so that an empty log really shows that no end was
    // reported.
    effectMgr->addMoveEffect(nullptr, stage::Point(1, 1));
    seconds(2.5f);
    EXPECT_TRUE(heard.empty());

    // Without layer 4 the node stays where it was.
    stage::Node* holder = stage::Node::create();
    scene->addChild(holder);
    stage::Node* coin = stage::Node::create();
    holder->addChild(coin);
    LayerMgr* stack = layerMgr;
    // Hides the layer stack for a single call. The global is put back at once because layer()
    // reads it and TearDown deletes the stack through it.
    layerMgr = nullptr;
    effectMgr->addMoveEffect(coin, stage::Point(1, 1));
    layerMgr = stack;
    EXPECT_EQ(coin->getParent(), holder);
    seconds(2.5f);
    EXPECT_TRUE(heard.empty());
    effectMgr->removeEventListener(&listener);
    EXPECT_TRUE(effectMgr->getListeners().empty());
}

}  // namespace
}  // namespace effectstest
