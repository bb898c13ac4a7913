// The curves of the interval actions: jump, scale with reverse, rotate the
// short way, Bezier, tint and fade.
#include "ActionFixture.h"
#include "action/BezierActions.h"
#include "action/FadeActions.h"
#include "action/JumpActions.h"
#include "action/RotateActions.h"
#include "action/ScaleActions.h"
#include "action/Sequence.h"
#include "action/TintActions.h"

namespace stage::testing {
namespace {

using ShapesTest = ActionFixture;

TEST_F(ShapesTest, SingleJumpPeaksHalfwayAndLandsAtItsStart) {
    Node* node = addNode({240, 100});
    node->runAction(JumpBy::create(0.6f, {0, 0}, 45, 1));
    // {frames so far, height above the start}; 0.15 s in, a hop is 45 * 4 * 0.25 * 0.75 high.
    const struct {
        int frame;
        float height;
    } expected[] = {{9, 33.75f}, {18, 45}, {27, 33.75f}, {36, 0}};
    int done = 0;
    for (const auto& e : expected) {
        // The table counts frames from the start of the jump, so only the difference to the last
        // checkpoint is run: 9 frames each time.
        frames(e.frame - done);
        done = e.frame;
        EXPECT_NEAR(node->getPositionY() - 100, e.height, 1e-3) << "frame " << e.frame;
        EXPECT_EQ(node->getPositionX(), 240);
    }
    EXPECT_EQ(node->getPosition(), Point(240, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Two hops share 0.6 s, so a hop lasts 18 frames and peaks after 9. The sideways motion is even
// over the whole time: a quarter of it gives 15 of the 60 units.
TEST_F(ShapesTest, SeveralJumpsShareTheTimeAndTheDistance) {
    Node* node = addNode();
    node->runAction(JumpBy::create(0.6f, {60, 0}, 20, 2));
    frames(9);  // top of the first hop
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    frames(9);  // between the hops
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
    frames(9);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
    frames(9);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-3);
}

// The odd decimals are deliberate test values: start plus difference can miss such a target by a
// rounding error, so the exact comparison requires the last step to land on the target itself.
TEST_F(ShapesTest, JumpToLandsExactlyOnItsTarget) {
    Node* node = addNode({3.3f, 7.7f});
    node->runAction(JumpTo::create(0.5f, {101.1f, -20.9f}, 30, 3));
    frames(30);
    EXPECT_EQ(node->getPosition(), Point(101.1f, -20.9f));
}

TEST_F(ShapesTest, ScaleByMultipliesAndItsReverseDividesAgain) {
    Node* node = addNode();
    node->setScale(1.5f);
    ScaleBy* grow = ScaleBy::create(0.1f, 2);
    // The reverse is made before the first action has run, so it can hold only the factor and not
    // the scale of 3 it will start from.
    node->runAction(Sequence::create(grow, grow->reverse()));
    frames(6);
    EXPECT_NEAR(node->getScale(), 3, 1e-5);
    frames(6);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 1.5f, 1e-5);

    // Per axis, from whatever scale the node has when the reverse starts.
    node->setScaleX(4);
    node->setScaleY(9);
    // The reverse divides each axis by its own factor: 4 / 2 = 2 and 9 / 3 = 3.
    node->runAction(ScaleBy::create(0.1f, 2, 3)->reverse());
    frames(6);
    EXPECT_NEAR(node->getScaleX(), 2, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 3, 1e-5);
}

TEST_F(ShapesTest, ScaleToLandsExactly) {
    Node* node = addNode();
    node->runAction(ScaleTo::create(0.75f, 0.95f));
    // 0.75 s is 45 frames; the comparison below is exact, so the last step may not leave a
    // rounding error.
    frames(45);
    EXPECT_EQ(node->getScaleX(), 0.95f);
    EXPECT_EQ(node->getScaleY(), 0.95f);
}

// The difference is brought to half a turn or less before turning. From 350 to 10 it is 20 and not
// -340, so halfway is 360; from 720 to 90 the node turns towards 810, which makes halfway 765.
TEST_F(ShapesTest, RotateToTurnsTheShorterWay) {
    const struct {
        float start, target, halfway;
    } cases[] = {
        {350, 10, 360}, {10, 350, 0}, {0, 270, -45}, {720, 90, 765}, {-170, 170, -180}, {45, 45, 45},
    };
    for (const auto& c : cases) {
        Node* node = addNode();
        node->setRotation(c.start);
        node->runAction(RotateTo::create(1, c.target));
        frames(30);
        EXPECT_NEAR(node->getRotation(), c.halfway, 1e-3) << c.start << " to " << c.target;
        frames(30);
        // At the end the node has the angle as it was given: 350 plus 20 is 370, yet the rotation
        // reads 10.
        EXPECT_EQ(node->getRotation(), c.target) << c.start << " to " << c.target;
    }
}

TEST_F(ShapesTest, RotateByTurnsClockwiseAndItsReverseTurnsBack) {
    Node* node = addNode();
    RotateBy* sweep = RotateBy::create(0.3f, -12);
    // RotateBy does not look for a shorter way, so 370 is a full turn and 10 degrees more, and the
    // rotation keeps the whole value.
    node->runAction(Sequence::create(sweep, sweep->reverse(), RotateBy::create(0.3f, 370)));
    frames(18);
    EXPECT_NEAR(node->getRotation(), -12, 1e-4);
    frames(18);
    EXPECT_NEAR(node->getRotation(), 0, 1e-4);
    frames(18);
    EXPECT_NEAR(node->getRotation(), 370, 1e-4);
}

TEST_F(ShapesTest, BezierStartsAndEndsOnItsEndPoints) {
    // The points are relative to the node's start. Halfway, x is 3/8 * 0 + 3/8 * 100 + 1/8 * 100 =
    // 50 and y is 3/8 * 100 + 3/8 * 100 = 75, which from (10, 10) gives (60, 85).
    const BezierConfig curve{{0, 100}, {100, 100}, {100, 0}};
    Node* node = addNode({10, 10});
    node->runAction(BezierBy::create(1, curve));
    frames(30);
    // 3/8 of each control point and 1/8 of the end point, from the start.
    EXPECT_TRUE(node->getPosition().fuzzyEquals({60, 85}, 1e-3)) << node->getPositionX() << "," << node->getPositionY();
    frames(30);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({110, 10}, 1e-4));

    // Given in the parent's space, the curve ends on its end point exactly.
    Node* other = addNode({-5, 3});
    other->runAction(BezierTo::create(0.5f, {{0, 200}, {300, 200}, {123.4f, 56.7f}}));
    frames(1);
    EXPECT_TRUE(other->getPosition().fuzzyEquals(
        cubicBezierPoint({-5, 3}, {0, 200}, {300, 200}, {123.4f, 56.7f}, kFrame / 0.5f), 1e-3));
    frames(29);
    EXPECT_EQ(other->getPosition(), Point(123.4f, 56.7f));
}

// Seen from the far end at (50, 10), the way back has the control points (40, -50) and (-30, 70),
// in swapped order, and ends at (-50, -10).
TEST_F(ShapesTest, BezierByReverseRunsTheCurveBackToTheStart) {
    const BezierConfig curve{{20, 80}, {90, -40}, {50, 10}};
    Node* node = addNode({1, 2});
    BezierBy* there = BezierBy::create(0.5f, curve);
    node->runAction(Sequence::create(there, there->reverse()));
    frames(39);  // 30 % into the way back: where the way there was at 70 %
    EXPECT_TRUE(
        node->getPosition().fuzzyEquals(Point(1, 2) + cubicBezierPoint({}, {20, 80}, {90, -40}, {50, 10}, 0.7f), 1e-3));
    frames(21);
    EXPECT_TRUE(node->getPosition().fuzzyEquals({1, 2}, 1e-4));
}

TEST_F(ShapesTest, TintMovesEachChannelAndLandsExactly) {
    Node* node = addNode();
    // The expected values come from a white start: after a quarter of the time red is 255 - 63.75
    // = 191.25, stored as 191.
    node->runAction(TintTo::create(1, 0, 100, 200));
    frames(15);
    EXPECT_EQ(node->getColor(), (Color3B{191, 216, 241}));
    frames(45);
    EXPECT_EQ(node->getColor(), (Color3B{0, 100, 200}));

    // By deltas, each channel kept within 0..255.
    node->setColor({200, 220, 10});
    // The plain sums would be 100, 270 and -10. The last two lie outside a byte and have to be
    // held at 255 and 0 instead of wrapping round.
    node->runAction(TintBy::create(0.5f, -100, 50, -20));
    frames(30);
    EXPECT_EQ(node->getColor(), (Color3B{100, 255, 0}));
}

// A fade of 1.5 s is 90 frames, so the first check comes after a third of it. The reverse of
// FadeOut goes from 100 to 255: 100 + 155 / 3 is 151.67, which rounds to 152.
TEST_F(ShapesTest, FadesGoFromTheCurrentOpacity) {
    const struct {
        uint8_t start;
        // A lambda converts to this pointer only if it returns exactly FadeTo*, which is why the
        // first two rows cast their result.
        FadeTo* (*make)();
        uint8_t third, end;
    } cases[] = {
        {255, [] { return static_cast<FadeTo*>(FadeOut::create(1.5f)); }, 170, 0},
        {0, [] { return static_cast<FadeTo*>(FadeIn::create(1.5f)); }, 85, 255},
        {0, [] { return FadeTo::create(1.5f, 150); }, 50, 150},
        {100, [] { return FadeOut::create(1.5f)->reverse(); }, 152, 255},
    };
    for (const auto& c : cases) {
        Node* node = addNode();
        node->setOpacity(c.start);
        node->runAction(c.make());
        frames(30);
        EXPECT_EQ(node->getOpacity(), c.third) << int(c.start) << " to " << int(c.end);
        frames(60);
        EXPECT_EQ(node->getOpacity(), c.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

}  // namespace
}  // namespace stage::testing
