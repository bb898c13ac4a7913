// Easing, pose arithmetic, the key-frame tween and the geometry helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Libs/TavAnimation/Bone.h"
#include "Libs/TavAnimation/animation/Armature.h"
#include "Libs/TavAnimation/animation/Tween.h"
#include "Libs/TavAnimation/animation/TweenFunction.h"
#include "Libs/TavAnimation/object/BoneData.h"
#include "Libs/TavAnimation/object/TransformUtils.h"
#include "Libs/TavAnimation/utils/GeometryFunctions.h"
#include "base/AutoreleasePool.h"
#include "scene/Node.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Takes degrees and returns radians, the unit in which nodes keep their skews; the tests state
// angles in degrees so the tables stay readable.
float degrees(float d) { return d * kPi / 180; }

// Builds a plain rotation: the two skews are equal and opposite, so the matrix has no shear. The
// zeros after the scales are the pivot and z, and the last four values are red, green, blue and
// alpha.
Node pose(float x, float y, float skew, float scale) {
    Node node;
    node.setValues(x, y, skew, -skew, scale, scale, 0, 0, 0, 250, 250, 250, 250);
    return node;
}

// A timeline that owns its frames.
struct Timeline {
    // The tween under test receives the address of this member. Its frameList holds bare pointers
    // into the frames vector below, so a Timeline has to stay alive for as long as a tween is
    // being stepped on it.
    MovementBoneData data;
    std::vector<std::unique_ptr<FrameData>> frames;

    // Appends to both lists in the same order. The returned pointer stays good after later calls,
    // because the vector may move its unique_ptrs but not the frames they point to. Tests use it
    // to set further fields, and do so before gotoAndPlay reads the timeline.
    FrameData* add(float duration, float x, int easing = 0, int displayIndex = 0) {
        frames.push_back(std::make_unique<FrameData>());
        FrameData* frame = frames.back().get();
        frame->duration = duration;
        frame->tweenEasing = easing;
        frame->displayIndex = displayIndex;
        frame->node.x = x;
        data.frameList.push_back(frame);
        return frame;
    }
};

}  // namespace

TEST(SkeletonTween, EaseValueTable) {
    struct Case {
        float progress, easing, want;
    };
    // Easing 1 follows sin(p·π/2), which at 0.5 is 0.7071; -1 follows 1 - cos(p·π/2), or 0.2929; 2
    // follows (1 - cos(pπ))/2, or 0.1464 at 0.25. A fraction blends the curve with the straight
    // line: easing 0.5 at 0.5 gives 0.5 + 0.5·(0.7071 - 0.5) = 0.6036. The value 10000 marks "no
    // tween" and yields 0 even at progress 1, so a held frame never moves.
    const Case cases[] = {
        {0.5f, 1, 0.70710678f},
        {0.5f, -1, 0.29289322f},
        {0.5f, 2, 0.5f},
        {0.25f, 2, 0.14644661f},
        {0.5f, 0, 0.5f},
        {0.3f, 0, 0.3f},
        {0.5f, 10000, 0},
        {1, 10000, 0},
        {0.5f, 0.5f, 0.60355339f},
        {0, 1, 0},
        {1, -1, 1},
        {1, 3, 1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.want, Tween::getEaseValue(c.progress, c.easing), 1e-6) << c.progress << " " << c.easing;
    }
    // The marker is an ordinary number, so this isNaN is not the floating-point test of that name,
    // which would be false for both values.
    EXPECT_TRUE(isNaN(10000));
    EXPECT_FALSE(isNaN(9999));
}

TEST(SkeletonTween, TweenToDispatchesOnTheType) {
    // The result is a fraction of the way, not a value between the first two arguments: 1 of 2
    // gives 0.5 for 3 to 8 and for -100 to 100 alike.
    EXPECT_FLOAT_EQ(0.5f, TweenFunction::tweenTo(3, 8, 1, 2, kTweenLinear));
    EXPECT_FLOAT_EQ(0.5f, TweenFunction::tweenTo(-100, 100, 1, 2, kTweenLinear));
    // Type 2 is the sine in-out curve, and it is also the fallback: 99 and -1, which lie outside
    // the table, must give the same value.
    const float inOut = TweenFunction::sineEaseInOut(0.25f, 0, 1, 1);
    EXPECT_FLOAT_EQ(inOut, TweenFunction::tweenTo(0, 0, 0.25f, 1, 2));
    EXPECT_FLOAT_EQ(inOut, TweenFunction::tweenTo(0, 0, 0.25f, 1, 99));
    EXPECT_FLOAT_EQ(inOut, TweenFunction::tweenTo(0, 0, 0.25f, 1, -1));
    EXPECT_FLOAT_EQ(TweenFunction::sineEaseOut(0.25f, 0, 1, 1), TweenFunction::tweenTo(0, 0, 0.25f, 1, 3));
    EXPECT_FLOAT_EQ(TweenFunction::bounceEaseInOut(0.25f, 0, 1, 1), TweenFunction::tweenTo(0, 0, 0.25f, 1, 30));
}

TEST(SkeletonTween, EveryCurveRunsFromStartToEnd) {
    // Runs each type number up to the last one, 30, through the dispatcher, so a curve wired to
    // the wrong ends shows up with its number. A zero duration must be caught before time is
    // divided by it.
    for (int type = 0; type <= 30; ++type) {
        EXPECT_NEAR(0, TweenFunction::tweenTo(0, 0, 0, 1.5f, type), 1e-5) << type;
        EXPECT_NEAR(1, TweenFunction::tweenTo(0, 0, 1.5f, 1.5f, type), 1e-4) << type;
        EXPECT_FLOAT_EQ(1, TweenFunction::tweenTo(0, 0, 0.3f, 0, type)) << type;  // no duration: arrived
    }
    // Exact ends where they are promised, with a start and a change.
    EXPECT_EQ(3.0f, TweenFunction::expoEaseIn(0, 3, 2, 1));
    EXPECT_EQ(5.0f, TweenFunction::expoEaseIn(1, 3, 2, 1));
    // The bare formula 1 - 2^(-10t) reaches only 1023/1024 at t = 1, which would give about 4.998
    // here. An exact 5 therefore needs the end point handled on its own, and EXPECT_EQ would
    // notice if that were dropped.
    EXPECT_EQ(5.0f, TweenFunction::expoEaseOut(1, 3, 2, 1));
    EXPECT_EQ(3.0f, TweenFunction::expoEaseInOut(0, 3, 2, 1));
    EXPECT_EQ(5.0f, TweenFunction::expoEaseInOut(1, 3, 2, 1));
    EXPECT_EQ(3.0f, TweenFunction::elasticEaseOut(0, 3, 2, 1));
    EXPECT_EQ(5.0f, TweenFunction::elasticEaseIn(1, 3, 2, 1));
    EXPECT_EQ(5.0f, TweenFunction::elasticEaseInOut(1, 3, 2, 1));
}

TEST(SkeletonTween, CurveMidpoints) {
    struct Case {
        const char* name;
        float got, want;
    };
    // Arguments are time, start, change and duration; back takes an overshoot after them, elastic
    // an amplitude and then a period. Bounce out at 0.5 lies in the second arc: 7.5625·(0.5 -
    // 1.5/2.75)² + 0.75 = 0.765625, and bounce in is its mirror, 1 minus that. Rows whose expected
    // value is another call only prove that the defaults equal the spelled-out arguments.
    const Case cases[] = {
        {"quad in", TweenFunction::quadEaseIn(0.5f, 0, 1, 1), 0.25f},
        {"quad out", TweenFunction::quadEaseOut(0.5f, 0, 1, 1), 0.75f},
        {"quad in-out", TweenFunction::quadEaseInOut(0.25f, 0, 1, 1), 0.125f},
        {"cubic out", TweenFunction::cubicEaseOut(0.5f, 0, 1, 1), 0.875f},
        {"quart in", TweenFunction::quartEaseIn(0.5f, 0, 1, 1), 0.0625f},
        {"quint in-out", TweenFunction::quintEaseInOut(0.75f, 0, 1, 1), 1 - 0.5f * 0.03125f},
        {"sine in", TweenFunction::sineEaseIn(0.5f, 0, 1, 1), 1 - 0.70710678f},
        {"circ out", TweenFunction::circEaseOut(0.5f, 0, 1, 1), 0.8660254f},
        {"expo in", TweenFunction::expoEaseIn(0.5f, 0, 1, 1), 0.03125f},
        {"bounce out", TweenFunction::bounceEaseOut(0.5f, 0, 1, 1), 0.765625f},
        {"bounce in", TweenFunction::bounceEaseIn(0.5f, 0, 1, 1), 1 - 0.765625f},
        {"back in overshoots below", TweenFunction::backEaseIn(0.5f, 0, 1, 1), 0.125f * (2.70158f - 2 * 1.70158f)},
        {"back in, overshoot 0 is the default", TweenFunction::backEaseIn(0.5f, 0, 1, 1, 0),
         TweenFunction::backEaseIn(0.5f, 0, 1, 1, 1.70158f)},
        {"back in-out scales the overshoot", TweenFunction::backEaseInOut(0.25f, 0, 1, 1),
         0.5f * 0.25f * ((1.70158f * 1.525f + 1) * 0.5f - 1.70158f * 1.525f)},
        {"elastic out, period 0 is 0.3 d", TweenFunction::elasticEaseOut(0.3f, 0, 1, 1),
         TweenFunction::elasticEaseOut(0.3f, 0, 1, 1, 0, 0.3f)},
        {"elastic out, small amplitude is |c|", TweenFunction::elasticEaseOut(0.3f, 0, 1, 1, 0.5f, 0),
         TweenFunction::elasticEaseOut(0.3f, 0, 1, 1, 1, 0.3f)},
        {"elastic in-out, period 0 is 0.45 d", TweenFunction::elasticEaseInOut(0.3f, 0, 1, 1),
         TweenFunction::elasticEaseInOut(0.3f, 0, 1, 1, 0, 0.45f)},
        {"circ past its end stays a number", TweenFunction::circEaseIn(2, 0, 1, 1), 1},
    };
    // A NaN fails this comparison too, which is what the last row relies on: circ in at time 2
    // would take the root of 1 - 4 if the radicand were not held at 0, where the result is 1.
    for (const Case& c : cases) EXPECT_NEAR(c.want, c.got, 1e-5) << c.name;
}

TEST(SkeletonTransform, MatrixAndPoseConvertBothWays) {
    Node node;
    // Different scales and opposite skews make a swapped axis visible: skewY and scaleX fill a and
    // b (about 1.732 and -1), skewX and scaleY fill c and d (0.25 and about 0.433).
    node.setValues(3, 4, degrees(30), degrees(-30), 2, 0.5f, 0, 0, 0, 0, 0, 0, 0);
    stage::AffineTransform m;
    TransformUtils::nodeToMatrix(node, m);
    EXPECT_NEAR(2 * std::cos(degrees(-30)), m.a, 1e-6);
    EXPECT_NEAR(2 * std::sin(degrees(-30)), m.b, 1e-6);
    EXPECT_NEAR(0.5f * std::sin(degrees(30)), m.c, 1e-6);
    EXPECT_NEAR(0.5f * std::cos(degrees(30)), m.d, 1e-6);
    EXPECT_EQ(3, m.tx);
    EXPECT_EQ(4, m.ty);

    // The scales are positive on purpose. A negative scale gives the same matrix as a positive one
    // turned by half a circle, so such a pose could not be told back from its matrix.
    const Node poses[] = {pose(0, 0, 0, 1), pose(-5, 7, degrees(45), 1.5f), pose(1, 2, degrees(-120), 0.25f)};
    for (const Node& original : poses) {
        TransformUtils::nodeToMatrix(original, m);
        Node back;
        back.z = 9;
        TransformUtils::matrixToNode(m, back);
        EXPECT_NEAR(original.x, back.x, 1e-5);
        EXPECT_NEAR(original.y, back.y, 1e-5);
        EXPECT_NEAR(original.scaleX, back.scaleX, 1e-5);
        EXPECT_NEAR(original.scaleY, back.scaleY, 1e-5);
        // A matrix keeps only sines and cosines, so -120 and 240 degrees are the same to it. The
        // remainder drops whole turns before comparing.
        EXPECT_NEAR(0, std::remainder(original.skewX - back.skewX, 2 * kPi), 1e-5);
        EXPECT_NEAR(0, std::remainder(original.skewY - back.skewY, 2 * kPi), 1e-5);
        EXPECT_EQ(9, back.z);  // other fields untouched
    }
}

TEST(SkeletonTransform, ParentRelativePoseComposesBackWithTheParent) {
    const Node parent = pose(50, -20, degrees(30), 2);
    const Node child = pose(80, 10, degrees(75), 1.5f);
    Node relative = child;
    // Rewrites its first argument in place, from the parent's surroundings into the parent's own
    // space; hence the copy, which leaves child as the reference.
    TransformUtils::transformPointWithParent(relative, parent);
    // The parent's matrix after the relative one gives the child's matrix again.
    stage::AffineTransform parentMatrix, relativeMatrix, childMatrix;
    TransformUtils::nodeToMatrix(parent, parentMatrix);
    TransformUtils::nodeToMatrix(relative, relativeMatrix);
    TransformUtils::nodeToMatrix(child, childMatrix);
    // The relative transform is applied first and the parent's second; the other order would give
    // a different matrix.
    const stage::AffineTransform composed = parentMatrix.after(relativeMatrix);
    EXPECT_NEAR(childMatrix.a, composed.a, 1e-4);
    EXPECT_NEAR(childMatrix.b, composed.b, 1e-4);
    EXPECT_NEAR(childMatrix.c, composed.c, 1e-4);
    EXPECT_NEAR(childMatrix.d, composed.d, 1e-4);
    EXPECT_NEAR(childMatrix.tx, composed.tx, 1e-3);
    EXPECT_NEAR(childMatrix.ty, composed.ty, 1e-3);
    // Scales divide, 1.5 / 2, and rotations subtract: skewY is -75 degrees for the child and -30
    // for the parent, which leaves -45.
    EXPECT_NEAR(0.75f, relative.scaleX, 1e-5);
    EXPECT_NEAR(0, std::remainder(relative.skewY - degrees(-45), 2 * kPi), 1e-5);

    Node singular;  // scale 0: no inverse, the pose is kept as it stands
    Node kept = child;
    // A zero scale makes the determinant zero, and dividing by it would spread infinities and NaN
    // through the pose.
    TransformUtils::transformPointWithParent(kept, singular);
    EXPECT_NEAR(child.x, kept.x, 1e-5);
    EXPECT_FALSE(std::isnan(kept.skewX));
}

TEST(SkeletonTransform, OffsetsTakeTheShortWayRoundAndAddTurns) {
    struct Case {
        float from, to;
        int turns;
        float want;
    };
    // The raw difference is first brought within half a turn, then whole turns are added. From 170
    // to -170 it is -340, which becomes 20; with turns -1 it ends at 20 - 360 = -340. Going from
    // 10 to 20 with one turn gives 10 + 360 = 370.
    const Case cases[] = {
        {170, -170, 0, 20}, {-170, 170, 0, -20}, {10, 50, 0, 40},  {0, 179, 0, 179},      {0, 539, 0, 179},
        {0, -190, 0, 170},  {0, 0, 1, 360},      {10, 20, 1, 370}, {170, -170, -1, -340}, {0, 720, 0, 0},
    };
    for (const Case& c : cases) {
        Node from = pose(0, 0, 0, 1), to = pose(0, 0, 0, 1), result;
        from.skewX = degrees(c.from);
        from.skewY = degrees(c.from);
        to.skewX = degrees(c.to);
        to.skewY = degrees(c.to);
        TransformUtils::setOffSetNode(from, to, result, c.turns);
        EXPECT_NEAR(degrees(c.want), result.skewX, 1e-4) << c.from << " -> " << c.to << " turns " << c.turns;
        EXPECT_NEAR(degrees(c.want), result.skewY, 1e-4) << c.from << " -> " << c.to << " turns " << c.turns;
    }
}

TEST(SkeletonTransform, OffsetAndTweenWorkFieldByField) {
    Node from, to, offset;
    from.setValues(1, 2, 0, 0, 1, 1, 3, 4, 5, 250, 100, 0, 250);
    to.setValues(11, -8, 0, 0, 2, 0.5f, 5, 0, 9, 0, 200, 50, 125);
    // Set beforehand so that a write would show: the two depths differ by 4, and 77 has to
    // survive.
    offset.z = 77;
    offset.width = 3;
    TransformUtils::setOffSetNode(from, to, offset, 0);
    EXPECT_EQ(10, offset.x);
    EXPECT_EQ(-10, offset.y);
    EXPECT_EQ(1, offset.scaleX);
    EXPECT_EQ(-0.5f, offset.scaleY);
    EXPECT_EQ(2, offset.pivotX);
    EXPECT_EQ(-4, offset.pivotY);
    EXPECT_EQ(-250, offset.red);
    EXPECT_EQ(100, offset.green);
    EXPECT_EQ(50, offset.blue);
    EXPECT_EQ(-125, offset.alpha);
    EXPECT_EQ(77, offset.z);  // z, width and height of the result are kept
    EXPECT_EQ(3, offset.width);

    Node result;
    result.z = 42;
    // Each field is from plus half the offset: x is 1 + 5, y is 2 - 5, red is 250 - 125. The
    // result's z must stay 42 and take neither 5 from the start nor 77 from the offset.
    TransformUtils::setTweenNode(from, offset, result, 0.5f);
    EXPECT_EQ(6, result.x);
    EXPECT_EQ(-3, result.y);
    EXPECT_EQ(1.5f, result.scaleX);
    EXPECT_EQ(4, result.pivotX);
    EXPECT_EQ(125, result.red);
    EXPECT_EQ(150, result.green);  // each channel from its own: green never takes blue's value
    EXPECT_EQ(25, result.blue);
    EXPECT_EQ(187, result.alpha);  // 187.5 truncated
    EXPECT_EQ(42, result.z);

    Node aliased = to;  // `to` and `result` may be one node
    // With input and output in one node, each field has to be read before it is overwritten, and
    // none may be read again afterwards.
    TransformUtils::setOffSetNode(from, aliased, aliased, 0);
    EXPECT_EQ(10, aliased.x);
    EXPECT_EQ(100, aliased.green);
}

TEST(SkeletonTween, OneFrameTimelineShowsItsFrameAndStops) {
    Timeline timeline;
    timeline.add(1, 25)->node.z = 4;
    Node output;
    // A value no frame holds, to show that gotoAndPlay itself writes the first pose before any
    // step is taken.
    output.x = -99;
    Tween tween(nullptr, &output);
    EXPECT_TRUE(tween.stopped);
    tween.gotoAndPlay(&timeline.data, 2, false, 0);
    EXPECT_EQ(25, output.x);  // jumps to the first frame
    EXPECT_EQ(4, output.z);
    EXPECT_EQ(0, tween.rawDuration);
    EXPECT_EQ(1, tween.frameTweenEasing);
    tween.advanceTime(0, 1);  // no length: any state is a single pose, progress 0 means done
    EXPECT_TRUE(tween.stopped);
    EXPECT_EQ(25, output.x);
}

TEST(SkeletonTween, PlayOnceInterpolatesThenStopsOnTheLastFrame) {
    Timeline timeline;
    timeline.add(1, 0);
    timeline.add(1, 10)->node.red = 100;
    Node output;
    Tween tween(nullptr, &output);
    tween.gotoAndPlay(&timeline.data, 2, false, 0);
    EXPECT_EQ(-1, tween.loopCount);
    // The second argument is the loop state: in these tests 1 is entering, 3 playing once and 4
    // looping. Progress is a fraction of the whole timeline, so 0.25 of 2 is 0.5, half way through
    // frame 0: x goes 5 of 10 and red 50 of 100.
    tween.advanceTime(0.25f, 3);
    EXPECT_FLOAT_EQ(5, output.x);
    EXPECT_EQ(50, output.red);
    EXPECT_FALSE(tween.stopped);
    // 0.75 of 2 is 1.5, inside the last frame. Playing once there is nothing after it to move
    // toward, so the tween shows that frame and stops before the timeline's time is up.
    tween.advanceTime(0.75f, 3);
    EXPECT_TRUE(tween.stopped);
    EXPECT_FLOAT_EQ(10, output.x);
    tween.advanceTime(0.25f, 3);  // stopped: no longer changes the bone
    EXPECT_FLOAT_EQ(10, output.x);
}

TEST(SkeletonTween, LoopingWrapsTheTimeline) {
    Timeline timeline;
    timeline.add(1, 0);
    timeline.add(1, 10);
    // The first value stretches the timeline to twice its time, so the progress given below is
    // halved before it is split into pass and position.
    timeline.data.setValues(2, 0);  // half speed
    Node output;
    Tween tween(nullptr, &output);
    tween.gotoAndPlay(&timeline.data, 2, true, 0);
    EXPECT_EQ(0, tween.loopCount);
    tween.advanceTime(0.5f, 4);  // pass 0.25: halfway through frame 0
    EXPECT_FLOAT_EQ(5, output.x);
    // A single step crosses from the first pass into the second. The whole part of 1.25 becomes
    // loopCount, and the rest, 0.25 of 2, is again 0.5 into frame 0.
    tween.advanceTime(2.5f, 4);  // pass 1.25: the second pass, halfway again
    EXPECT_EQ(1, tween.loopCount);
    EXPECT_FLOAT_EQ(5, output.x);
    EXPECT_FALSE(tween.stopped);
}

TEST(SkeletonTween, EnteringEasesWithASineAndHoldsTheFirstOffset) {
    Timeline timeline;
    timeline.add(1, 4);
    timeline.add(1, 10);
    Node output;
    Tween tween(nullptr, &output);
    tween.gotoAndPlay(&timeline.data, 2, false, 0);
    // Any movement toward the second frame would lift x above 4, whatever the easing curve.
    tween.advanceTime(0.5f, 1);  // the offset is zero while entering: the first frame holds
    EXPECT_FLOAT_EQ(4, output.x);
    EXPECT_FALSE(tween.stopped);
}

TEST(SkeletonTween, HeldAndHiddenFramesDoNotInterpolate) {
    {
        Timeline timeline;
        timeline.add(1, 0, kTweenNaN);
        timeline.add(1, 10);
        Node output;
        Tween tween(nullptr, &output);
        tween.gotoAndPlay(&timeline.data, 2, true, 0);
        tween.advanceTime(0.1f, 4);
        EXPECT_FLOAT_EQ(0, output.x);
        tween.advanceTime(0.4f, 4);
        EXPECT_FLOAT_EQ(0, output.x);  // held until the next frame
        // 0.5 of 2 is exactly 1, the end of frame 0. The boundary belongs to the frame that begins
        // there, so x jumps to 10 with no values between.
        tween.advanceTime(0.5f, 4);
        EXPECT_FLOAT_EQ(10, output.x);  // the next frame is reached
        // 0.6 of 2 is 1.2, which is 0.2 into the second frame. Only the first frame carries the
        // marker, so this one interpolates: 10 - 0.2·10 = 8.
        tween.advanceTime(0.6f, 4);
        EXPECT_NEAR(8, output.x, 1e-5);  // and, looping, eases back toward the first
    }
    {
        Timeline timeline;
        timeline.add(1, 0);
        timeline.add(1, 10, 0, -1);  // the next frame hides the bone
        Node output;
        Tween tween(nullptr, &output);
        tween.gotoAndPlay(&timeline.data, 2, true, 0);
        // Half way through frame 0, where a plain tween would give 5. The bone holds still instead
        // of sliding toward a pose that is not displayed, and the easing reads as the marker for
        // this stretch.
        tween.advanceTime(0.25f, 4);
        EXPECT_FLOAT_EQ(0, output.x);
        EXPECT_FALSE(tween.tweenActive);
        EXPECT_EQ(kTweenNaN, tween.frameTweenEasing);
    }
}

TEST(SkeletonTween, MovementEasingOverridesAndFrameEasingApplies) {
    Timeline timeline;
    timeline.add(1, 0, 1);
    timeline.add(1, 10);
    Node output;
    Tween tween(nullptr, &output);
    tween.gotoAndPlay(&timeline.data, 2, true, 0);  // override 0 (a file without one): the frame's easing once
    tween.advanceTime(0.25f, 4);
    // Half way through frame 0 the easing 1 gives 0.7071, so x is about 7.07. An override of 0
    // must not add a curve of its own.
    EXPECT_NEAR(10 * Tween::getEaseValue(0.5f, 1), output.x, 1e-4);

    Tween marker(nullptr, &output);
    marker.gotoAndPlay(&timeline.data, 2, true, kTweenNaN);  // the marker: the frame's easing stands in for it
    marker.advanceTime(0.25f, 4);
    // The same curve is applied twice, 0.5 to 0.7071 to 0.896, so x is about 8.96.
    EXPECT_NEAR(10 * Tween::getEaseValue(Tween::getEaseValue(0.5f, 1), 1), output.x, 1e-4);

    Tween twice(nullptr, &output);
    twice.gotoAndPlay(&timeline.data, 2, true, -1);  // override, then the frame's own easing
    twice.advanceTime(0.25f, 4);
    // The order matters: 0.5 eases to 0.2929 through the override and then to 0.444 through the
    // frame, so x is about 4.44. The other way round it would be about 5.56.
    EXPECT_NEAR(10 * Tween::getEaseValue(Tween::getEaseValue(0.5f, -1), 1), output.x, 1e-4);
}

TEST(SkeletonTween, AWholeTurnIsAddedTowardAFrameWithTweenRotate) {
    Timeline timeline;
    timeline.add(1, 0);
    // The turn is read from the frame being approached, not from the one being left. Both poses
    // have the same angle, so the turn is the only movement, and half way it is π on both skews.
    timeline.add(1, 0)->tweenRotate = 1;
    Node output;
    Tween tween(nullptr, &output);
    tween.gotoAndPlay(&timeline.data, 2, true, 0);
    tween.advanceTime(0.25f, 4);
    EXPECT_NEAR(kPi, output.skewX, 1e-5);
    EXPECT_NEAR(kPi, output.skewY, 1e-5);
}

TEST(SkeletonTween, DegenerateTimelinesNeitherHangNorDivideByZero) {
    Node output;
    {
        Tween tween(nullptr, &output);
        tween.gotoAndPlay(nullptr, 1, false, 0);
        EXPECT_TRUE(tween.stopped);
        tween.gotoAndPlay(MovementBoneData::HIDE_DATA, 1, false, 0);  // no frames: stopped
        EXPECT_TRUE(tween.stopped);
        // Stepping a tween that never had a frame must do nothing, since there is no current frame
        // to read.
        tween.advanceTime(0.5f, 3);
    }
    // Both states are tried because playing once and looping end their walks differently. With
    // lengths of 0, a walk that subtracts them from the time left would never run out.
    for (int state : {3, 4}) {
        Timeline timeline;
        timeline.add(0, 1);
        timeline.add(0, 2);
        Tween tween(nullptr, &output);
        tween.gotoAndPlay(&timeline.data, 1, state == 4, 0);
        tween.advanceTime(0.5f, state);  // frames of no length: must return
        EXPECT_FALSE(std::isnan(output.x)) << state;
        // At this size adding a frame length no longer changes a float, and no int can hold the
        // number of passes.
        tween.advanceTime(1e30f, state);
        EXPECT_FALSE(std::isnan(output.x)) << state;
    }
}

TEST(SkeletonTween, ATimelineFarLongerThanItsFramesSkipsWholePasses) {
    Timeline timeline;
    timeline.add(1, 0);
    timeline.add(1, 10);
    Node output;
    Tween tween(nullptr, &output);
    tween.gotoAndPlay(&timeline.data, 100, false, 0);
    // The frames last 2 in all, so 50.5 is 25 whole passes and 0.5 left over. Although it plays
    // once, the tween goes round again, because the movement is longer than its frames.
    tween.advanceTime(0.505f, 3);  // t = 50.5: halfway through frame 0 of the 26th pass
    EXPECT_NEAR(5, output.x, 1e-3);
    Tween huge(nullptr, &output);
    huge.gotoAndPlay(&timeline.data, 1e9f, false, 0);
    // The time is 7.5e8, far too many frames to walk one by one. Neighbouring floats are 64 apart
    // there, so a position within a frame means nothing and only NaN is ruled out.
    huge.advanceTime(0.75f, 3);  // returns at once
    EXPECT_FALSE(std::isnan(output.x));
}

TEST(SkeletonGeometry, PolygonCurvesAndRemainders) {
    const float squareX[] = {0, 1, 1, 0}, squareY[] = {0, 0, 1, 1};
    const float triangleX[] = {0, 4, 0}, triangleY[] = {0, 0, 4};
    struct Case {
        int n;
        const float *xs, *ys;
        float x, y;
        bool inside;
    };
    // The point (3, 3) lies inside the triangle's bounding box but beyond its slanted side, so a
    // box test would get it wrong. Zero or negative corner counts must give false.
    const Case cases[] = {
        {4, squareX, squareY, 0.5f, 0.5f, true},   {4, squareX, squareY, 1.5f, 0.5f, false},
        {4, squareX, squareY, 0.5f, -0.1f, false}, {3, triangleX, triangleY, 1, 1, true},
        {3, triangleX, triangleY, 3, 3, false},    {0, squareX, squareY, 0.5f, 0.5f, false},
        {-3, squareX, squareY, 0.5f, 0.5f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.inside, pnpoly(c.n, c.xs, c.ys, c.x, c.y)) << c.x << "," << c.y;

    const stage::Point p0(0, 0), p1(10, 20), p2(20, 0), p3(30, 20);
    EXPECT_EQ(p0, bezierTo(0, p0, p1, p2));
    EXPECT_EQ(p2, bezierTo(1, p0, p1, p2));
    // At one half the weights are 1/4, 1/2, 1/4, so x is 5 + 5. With four points they are 1/8,
    // 3/8, 3/8, 1/8, so x is (30 + 60 + 30) / 8 = 15.
    EXPECT_EQ(stage::Point(10, 10), bezierTo(0.5f, p0, p1, p2));
    EXPECT_EQ(p3, bezierTo(1, p0, p1, p2, p3));
    EXPECT_EQ(stage::Point(15, 10), bezierTo(0.5f, p0, p1, p2, p3));
    // The angle is the start plus time by step: π/4 + 2·π/8 = π/2, straight up from the centre (1,
    // 1) by the radius 5.
    const stage::Point onCircle = circleTo(2, stage::Point(1, 1), 5, kPi / 4, kPi / 8);
    EXPECT_NEAR(1, onCircle.x, 1e-5);
    EXPECT_NEAR(6, onCircle.y, 1e-5);

    // The remainder keeps the sign of its first argument, -0.717 and not 5.566. A divisor of 0
    // hands the value back unchanged.
    EXPECT_NEAR(-(7 - 2 * kPi), getBlance(-7, 2 * kPi), 1e-6);
    EXPECT_NEAR(7 - 2 * kPi, getBlance(7, 2 * kPi), 1e-6);
    EXPECT_FLOAT_EQ(1, getBlance(1, 2 * kPi));
    EXPECT_FLOAT_EQ(-7, getBlance(-7, 0));
}

TEST(SkeletonGeometry, SpriteContainsPointInItsOwnSpace) {
    stage::Node* node = stage::Node::create();
    node->setContentSize(stage::Size(40, 20));
    node->setAnchorPoint(stage::Point(0, 0));
    // With the anchor in the corner the node covers 100 to 140 across and 50 to 70 up, so (110,
    // 60) is (10, 10) inside it and (99, 60) misses by one.
    node->setPosition(100, 50);
    stage::Point local;
    EXPECT_TRUE(isSpriteContainPoint(node, stage::Point(110, 60), local));
    EXPECT_EQ(stage::Point(10, 10), local);
    EXPECT_FALSE(isSpriteContainPoint(node, stage::Point(99, 60)));
    EXPECT_FALSE(isSpriteContainPoint(nullptr, stage::Point(0, 0), local));
    // The test does not release the node itself; it leaves that to the pool, so the node must not
    // be used after this.
    stage::AutoreleasePool::current().drain();
}

TEST(SkeletonTween, ReachedFramesDriveTheBonesDisplayDepthAndVisibility) {
    // Declared before the armature and so destroyed after it: the bone is given this address, not
    // a copy made here.
    BoneData data;
    data.displayNames = {"a", "b"};
    Armature armature;
    Bone* bone = new Bone();
    bone->name = "b";
    bone->setBoneData(&data);
    armature.addBone(bone, "");  // owned by the armature
    // Cleared so that a later true can only come from the tween. The flag is cleared again further
    // down for the same reason.
    armature.bonesDirty = false;

    Timeline timeline;
    timeline.add(1, 0);
    FrameData* second = timeline.add(1, 10, 0, 1);
    second->node.z = 6;
    second->visible = false;
    timeline.add(1, 20, 0, -1);

    Tween& tween = *bone->tween;
    tween.gotoAndPlay(&timeline.data, 3, true, 0);
    EXPECT_EQ(0, bone->displayIndex);
    EXPECT_TRUE(bone->displayShown);
    // 0.5 of 3 is 1.5, inside the second frame. Hiding through visible is separate from
    // displayShown: the frame selects display 1 and still makes the bone invisible.
    tween.advanceTime(0.5f, 4);  // second frame reached
    EXPECT_EQ(1, bone->displayIndex);
    EXPECT_EQ(6, bone->tweenNode.z);
    EXPECT_TRUE(armature.bonesDirty);  // a new depth re-sorts the bones
    EXPECT_FALSE(bone->visibleFromData);
    EXPECT_FALSE(bone->isVisible());
    armature.bonesDirty = false;
    // 0.8 of 3 is 2.4, inside the third frame. Its display index of -1 means no display, so its
    // own z is not taken over and the order stays as it is, while its visible flag does apply and
    // lifts the hiding.
    tween.advanceTime(0.8f, 4);  // third frame: hides the display, keeps the depth
    EXPECT_FALSE(bone->displayShown);
    EXPECT_EQ(1, bone->displayIndex);
    EXPECT_EQ(6, bone->tweenNode.z);
    EXPECT_FALSE(armature.bonesDirty);
    EXPECT_TRUE(bone->visibleFromData);

    // A timeline without frames hides the bone.
    tween.gotoAndPlay(MovementBoneData::HIDE_DATA, 1, false, 0);
    EXPECT_FALSE(bone->displayShown);
    EXPECT_TRUE(tween.stopped);
}

TEST(SkeletonTween, NoTweenArmaturesStepFromFrameToFrame) {
    Armature armature;
    Bone* bone = new Bone();
    armature.addBone(bone, "");
    // Set before gotoAndPlay; the tween finds the flag through the armature its bone belongs to.
    armature.noTween = true;
    Timeline timeline;
    timeline.add(1, 0);
    timeline.add(1, 10);
    bone->tween->gotoAndPlay(&timeline.data, 2, true, 0);
    // Half way through frame 0, where a tweening armature would give 5. At 0.6 the second frame is
    // likewise held at 10 instead of easing back to 8.
    bone->tween->advanceTime(0.25f, 4);
    EXPECT_FLOAT_EQ(0, bone->tweenNode.x);
    bone->tween->advanceTime(0.6f, 4);
    EXPECT_FLOAT_EQ(10, bone->tweenNode.x);
}
