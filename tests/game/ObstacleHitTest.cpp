#include <gtest/gtest.h>

#include <cmath>

#include "Circle.h"
#include "CircleLine.h"
#include "GUI/Image.h"
#include "Line.h"
#include "Logic.h"
#include "Lozenge.h"
#include "MoveCircle.h"
#include "ThreeCircle.h"
#include "ThreeLine.h"
#include "TriangleMoveCircle.h"
#include "TwoBar.h"
#include "TwoCircle.h"
#include "TwoConnectCircle.h"
#include "game/ObstacleFixture.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "scene/Scale9Sprite.h"

namespace obstacle_test {
namespace {

struct BallCase {
    float x, y;
    bool hit;
};

// --- Logic ------------------------------------------------------------------

TEST(Logic, DistanceToALineAndBetweenPoints) {
    EXPECT_FLOAT_EQ(Logic::getDistance(0, 5, 0, 0, 10, 0), 5);
    EXPECT_FLOAT_EQ(Logic::getDistance(0, 5, 10, 0, 0, 0), 5);    // either direction
    EXPECT_FLOAT_EQ(Logic::getDistance(20, -3, 0, 0, 10, 0), 3);  // the infinite line, past the ends
    EXPECT_NEAR(Logic::getDistance(0, 10, 0, 0, 10, 10), 7.0710678f, 1e-5);
    EXPECT_FLOAT_EQ(Logic::getDistance2Point(1, 2, 4, 6), 5);
}

TEST(Logic, InDistanceIsStrictAndOrderFree) {
    struct Case {
        float v, a, b, margin;
        bool inside;
    };
    const Case cases[] = {
        {5, 0, 10, 0, true},     {10, 0, 10, 0, false}, {0, 0, 10, 0, false},  {11, 10, 0, 2, true},
        {11.9f, 10, 0, 2, true}, {12, 10, 0, 2, false}, {-2, 0, 10, 2, false}, {-1.9f, 0, 10, 2, true},
        {3, 3, 3, 0, false},     {3, 3, 3, 0.1f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Logic::inDistance(c.v, c.a, c.b, c.margin), c.inside) << c.v << " in " << c.a << ".." << c.b;
    }
}

TEST(Logic, BarHitIsABandClippedToTheBoxOfItsEnds) {
    // Horizontal bar (0, 100)-(100, 100), thickness 10, ball 20: the vertical
    // reach is the ball's radius alone, the horizontal one the span + 10.
    const BallCase horizontal[] = {
        {50, 109, true},  {50, 110, false},  {50, 91, true},     {50, 90, false},
        {109, 100, true}, {110, 100, false}, {-9.9f, 100, true}, {-10, 100, false},
    };
    for (const BallCase& c : horizontal) {
        EXPECT_EQ(Logic::detectHit(c.x, c.y, 20, 0, 100, 100, 100, 10), c.hit) << c.x << ", " << c.y;
    }
    // Diagonal bar (0, 0)-(100, 100): the band is d/2 + t/2 = 15 either side of
    // the line; along the line the box lets the ball 10 past each end.
    const float s = static_cast<float>(1 / std::sqrt(2.0));
    const BallCase diagonal[] = {
        {50, 50, true},
        {50 + 14.9f * s, 50 - 14.9f * s, true},
        {50 + 15.1f * s, 50 - 15.1f * s, false},
        {109.9f, 109.9f, true},
        {110, 110, false},
        {-9.9f, -9.9f, true},
    };
    for (const BallCase& c : diagonal) {
        EXPECT_EQ(Logic::detectHit(c.x, c.y, 20, 0, 0, 100, 100, 10), c.hit) << c.x << ", " << c.y;
    }
}

TEST(Logic, RingHitTestsCentreFarSideAndNearSide) {
    // D = 200: band 86..100; ball 20 (radius 10).
    struct Case {
        float dist;
        bool hit;
    };
    const Case cases[] = {
        {90, true},      // centre in the band
        {80, true},      // far side at 90
        {76.1f, true},   // far side just past 86
        {76, false},     // far side exactly at the inner edge
        {70, false},     // far side 80
        {86, true},      // centre on the inner edge: far side 96
        {100, true},     // centre on the outer edge: near side 90
        {105, true},     // near side 95
        {109.9f, true},  //
        {110, false},    // near side exactly at the outer edge
        {111, false},    // near side 101
        {0, false},      // the ring's centre
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Logic::detectHitCircle(300 + c.dist, 400, 20, 300, 400, 200), c.hit) << c.dist;
        EXPECT_EQ(Logic::detectHitCircle(300, 400 - c.dist, 20, 300, 400, 200), c.hit) << c.dist;
    }
    // Only three points are tested: a ball of 40 centred at 80 covers 60..100
    // and so the band, but none of 80, 60 and 100 lies strictly inside it.
    EXPECT_FALSE(Logic::detectHitCircle(380, 400, 40, 300, 400, 200));
}

TEST(Logic, BarEndsTurnClockwiseAtPiAsThreePointOneFour) {
    // A bar of half-length 50, thickness 20, centred at (200, 300); ball 20.
    struct Case {
        float rotation, x, y;
        bool hit;
    };
    const Case cases[] = {
        {0, 259.9f, 300, true},
        {0, 260.1f, 300, false},
        {0, 140.1f, 300, true},
        {0, 139.9f, 300, false},
        {0, 200, 309.9f, true},
        {0, 200, 310.1f, false},
        {0, 200, 290.1f, true},
        {0, 200, 289.9f, false},
        // Upright: the horizontal reach is the ball's radius, not the bar's half-thickness.
        {90, 200, 359.9f, true},
        {90, 200, 360.1f, false},
        {90, 209.9f, 300, true},
        {90, 211, 300, false},
        // 45 degrees clockwise: the far end is up-left.
        {45, 164.6f, 335.4f, true},
        {45, 235.4f, 335.4f, false},
        {45, 235.4f, 264.6f, true},
        {-45, 235.4f, 335.4f, true},
        {-45, 164.6f, 335.4f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Logic::detectHitBar(c.x, c.y, 20, 200, 300, c.rotation, 50, 20), c.hit)
            << c.rotation << ": " << c.x << ", " << c.y;
    }
    // A spinner arm pivoted at (200, 300), 50 long: from its far end to the pivot.
    const Case arms[] = {
        {0, 140.1f, 300, true},   {0, 139.9f, 300, false},  {0, 209.9f, 300, true},   {0, 210.1f, 300, false},
        {90, 200, 359.9f, true},  {90, 200, 360.1f, false}, {90, 200, 290.1f, true},  {90, 200, 289.9f, false},
        {180, 259.9f, 300, true}, {180, 140, 300, false},   {270, 200, 240.1f, true}, {270, 200, 330, false},
    };
    for (const Case& c : arms) {
        EXPECT_EQ(Logic::detectHitArm(c.x, c.y, 20, 200, 300, c.rotation, 50, 20), c.hit)
            << c.rotation << ": " << c.x << ", " << c.y;
    }
}

// --- Circle ---------------------------------------------------------------

TEST(CircleGeometry, BallAngleIsClockwiseFromStraightDown) {
    struct Case {
        float dx, dy;
        float g;
    };
    // 180 / 3.14 instead of 180 / pi stretches every atan by 1.000507.
    const Case cases[] = {
        {-1, -1, 45.0228f},         {-1, 1, 134.9772f}, {1, 1, 225.0228f},
        {1, -1, 314.9772f},         {-1, 0, 89.9544f},  {0, 1, 180},
        {1, 0, 270.0456f},          {0, -1, 360},       {-1, -1.7320508f, 30.0152f},
        {1.7320508f, 1, 240.0304f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Circle::ballAngle(100 + c.dx, 200 + c.dy, 100, 200), c.g, 2e-3) << c.dx << ", " << c.dy;
    }
}

TEST(CircleGeometry, OpeningIsTheQuarterAfterRotationPlusNinety) {
    struct Case {
        float rotation, g;
        bool open;
    };
    const Case cases[] = {
        // Unturned: open strictly between 90 and 180.
        {0, 89.9f, false},
        {0, 90, false},
        {0, 90.01f, true},
        {0, 135, true},
        {0, 179.99f, true},
        {0, 180, false},
        {0, 0, false},
        {0, 270, false},
        // 200: the opening wraps (l = 290, m = 20): open below 20 or from 290 on.
        {200, 19.99f, true},
        {200, 20, false},
        {200, 100, false},
        {200, 289.99f, false},
        {200, 290, true},
        {200, 359, true},
        {200, 0, true},
        {200, 360, true},
        // Negative rotations come into 0..359: -30 is 330 (l = 60, m = 150).
        {-30, 60, false},
        {-30, 60.5f, true},
        {-30, 149.9f, true},
        {-30, 150, false},
        {-90.7f, 0.5f, true},
        {-90.7f, 90, false},  // truncated to -90, so 270
        {-360, 135, true},
        {-0.5f, 135, true},
        {1125, 136, true},
        {1125, 134, false},
        // 270: l = 0, m = 90, no wrap.
        {270, 0, false},
        {270, 0.1f, true},
        {270, 89.9f, true},
        {270, 90, false},
        {270, 360, false},
        // 269: l = 359, m = 89, wraps.
        {269, 88.9f, true},
        {269, 89, false},
        {269, 358.9f, false},
        {269, 359, true},
        // The rotation is truncated, not rounded: 89.9 counts as 89.
        {89.9f, 179.5f, true},
        {89.9f, 179, false},
        {89.9f, 268.9f, true},
        {89.9f, 269, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Circle::inOpening(c.g, c.rotation), c.open) << "rotation " << c.rotation << ", g " << c.g;
    }
}

TEST(CircleGeometry, OpeningTurnsWithTheRing) {
    WIDTH = 20;
    // Ring 200 across at (240, 400), ball centred in the band at 93. Away from
    // the edges (1 degree either side) the ball passes exactly in the quarter
    // from rotation + 90 to rotation + 180 and is hit everywhere else.
    for (float rotation : {0.0f, 45.0f, 90.0f, 180.0f, 200.0f, 270.0f, -30.0f, -200.0f, 725.0f}) {
        int passes = 0;
        for (int a = 0; a < 360; ++a) {
            const int offset = ((a - static_cast<int>(rotation) - 90) % 360 + 720) % 360;  // 0 at the first edge
            if (offset == 0 || offset == 90 || offset == 359 || offset == 89 || offset == 91) continue;
            const stage::Point ball = around(240, 400, 93, a);
            const bool hit = Circle::hitRing(ball.x, ball.y, 240, 400, 200, rotation);
            EXPECT_EQ(hit, offset > 90) << "rotation " << rotation << ", angle " << a;
            if (!hit) ++passes;
        }
        EXPECT_EQ(passes, 88) << rotation;
    }
}

using CircleHit = ObstacleFixture;

TEST_F(CircleHit, TheRingObjectTestsItsOwnPlaceSizeAndRotation) {
    Circle* circle = keep(new Circle());
    circle->addToParent(world);
    circle->init(240, 400, 0, 200, 2, 4);
    EXPECT_NEAR(circle->getHeight(), 100, 1e-4);
    EXPECT_NEAR(circle->getRing()->getRealWidth(), 200, 1e-4);
    const stage::Point left = around(240, 400, 93, 90);
    const stage::Point upLeft = around(240, 400, 93, 135);
    const stage::Point upRight = around(240, 400, 93, 225);
    const BallCase unturned[] = {
        {left.x, left.y, true},        // exactly left (g = 89.95): solid
        {upLeft.x, upLeft.y, false},   // the open quarter
        {240, 493, true},              // straight up (g = 180)
        {upRight.x, upRight.y, true},  //
        {240, 400, false},             // the centre
        {240, 370, false},             // inside the ring
        {240, 511, false},             // outside
    };
    for (const BallCase& c : unturned) EXPECT_EQ(circle->checkHit(c.x, c.y), c.hit) << c.x << ", " << c.y;

    circle->getRing()->setRotation(90);  // opening now 180..270: up-right
    EXPECT_TRUE(circle->checkHit(upLeft.x, upLeft.y));
    EXPECT_FALSE(circle->checkHit(upRight.x, upRight.y));

    circle->setY(600);
    EXPECT_EQ(circle->y, 600);
    EXPECT_FALSE(circle->checkHit(upRight.x, upRight.y + 200));
    EXPECT_TRUE(circle->checkHit(240, 693));
    EXPECT_FALSE(circle->checkHit(240, 480));
}

TEST_F(CircleHit, WithoutABallWidthOnlyTheRingBandHits) {
    WIDTH = 0;  // before the play screen's layout
    Circle* circle = keep(new Circle());
    circle->init(240, 400, 0, 200, 2, 4);
    EXPECT_TRUE(circle->checkHit(240, 493));
    EXPECT_FALSE(circle->checkHit(240, 503));  // would touch a ball of 20
}

// --- composite rings ------------------------------------------------------

using RingHit = ObstacleFixture;

TEST_F(RingHit, TwoCircleIsSolidInEitherBandAndFreeBetweenThem) {
    TwoCircle* rings = keep(new TwoCircle());
    rings->init(240, 400);
    rings->addToParent(world);
    // Outer 240 across (band 103.2..120), inner 192 (band 82.56..96), the
    // inner turned 90: its opening is up-right, the outer's up-left.
    const float outerBand = 111, innerBand = 89, between = 99.6f;
    const BallCase cases[] = {
        {240, 400 - outerBand, true},
        {240, 400 - innerBand, true},  // straight down: both solid
        {240, 400 - between, true},    // a ball of 20 between the bands touches one of them
        {240, 400, false},             // centre
        {around(240, 400, outerBand, 135).x, around(240, 400, outerBand, 135).y, false},  // outer opening
        {around(240, 400, innerBand, 135).x, around(240, 400, innerBand, 135).y, true},   // inner solid there
        {around(240, 400, innerBand, 225).x, around(240, 400, innerBand, 225).y, false},  // inner opening
        {around(240, 400, outerBand, 225).x, around(240, 400, outerBand, 225).y, true},
    };
    for (const BallCase& c : cases) EXPECT_EQ(rings->checkHit(c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F(RingHit, ThreeCircleAndTwoConnectCircleAskEveryRing) {
    ThreeCircle* three = keep(new ThreeCircle());
    three->init(240, 400);
    // Outer 336 (band 144.5..168), middle 263.1 (band 113.1..131.5), inner
    // 204.96 (band 88.1..102.5). The outer two open up-left, the inner up-right.
    EXPECT_FALSE(three->checkHit(around(240, 400, 156, 135).x, around(240, 400, 156, 135).y));
    EXPECT_FALSE(three->checkHit(around(240, 400, 122, 135).x, around(240, 400, 122, 135).y));
    EXPECT_TRUE(three->checkHit(around(240, 400, 95, 135).x, around(240, 400, 95, 135).y));
    EXPECT_FALSE(three->checkHit(around(240, 400, 95, 225).x, around(240, 400, 95, 225).y));
    EXPECT_TRUE(three->checkHit(around(240, 400, 122, 225).x, around(240, 400, 122, 225).y));
    EXPECT_FALSE(three->checkHit(240, 400));

    srand48(3);
    TwoConnectCircle* pair = keep(new TwoConnectCircle());
    pair->init(400);
    const Circle* left = pair->getLeft();
    const Circle* right = pair->getRight();
    const float d = left->getRing()->getRealWidth();
    EXPECT_NEAR(right->getRing()->getRealWidth(), d, 1e-3);
    EXPECT_NEAR(left->getRing()->getPositionX() + d / 2, 240, 1e-3);  // they touch at the centre line
    EXPECT_NEAR(right->getRing()->getPositionX() - d / 2, 240, 1e-3);
    EXPECT_TRUE(pair->checkHit(240, 400));  // the touching point
    const float rx = right->getRing()->getPositionX();
    EXPECT_TRUE(pair->checkHit(rx, 400 + d * 0.465f));              // right ring, straight up: solid
    EXPECT_FALSE(pair->checkHit(rx + d * 0.33f, 400 + d * 0.33f));  // right ring (turned 90): open up-right
    EXPECT_FALSE(pair->checkHit(rx, 400));
}

TEST_F(RingHit, CircleLineIsHitByItsSpinnerInsideTheRing) {
    CircleLine* figure = keep(new CircleLine());
    figure->init(400);
    // Ring 192 across at (240, 400); spinner pivot (206.4, 400), arms 48 at 130, 220, 310.
    const ThreeLine* spinner = figure->getSpinner();
    const stage::Scale9Sprite* arm = spinner->getArm(0);
    ASSERT_NE(arm, nullptr);
    const double t = 130 * 3.14 / 180;
    const float tipX = static_cast<float>(206.4 - std::cos(t) * 40), tipY = static_cast<float>(400 + std::sin(t) * 40);
    EXPECT_TRUE(figure->checkHit(tipX, tipY));
    EXPECT_FALSE(figure->checkHit(206.4f - 25, 425));  // up-left of the pivot: the quarter without an arm
    EXPECT_TRUE(figure->checkHit(206.4f, 370));        // below it: the arm at 310 degrees
    EXPECT_TRUE(figure->checkHit(240, 400 - 90));      // the ring band, straight down
    EXPECT_NEAR(figure->getHeight(), 96, 1e-3);
}

// --- dot figures ----------------------------------------------------------

using DotHit = ObstacleFixture;

TEST_F(DotHit, MoveCircleDotsHitWithinBallPlusDotRadius) {
    MoveCircle* square = keep(new MoveCircle());
    square->init(240, 400, 144, 3);  // corners at 168 and 312, 328 and 472; dots 16 across
    const Image* dot = square->getDot(0);
    EXPECT_NEAR(dot->getRealWidth(), 16, 1e-4);
    EXPECT_EQ(dot->getPosition(), stage::Point(176, 472));
    const float reach = WIDTH / 2 + dot->getRealWidth() / 2;  // 18
    const BallCase cases[] = {
        {176, 472 + reach - 0.01f, true},
        {176, 472 + reach + 0.01f, false},  // above dot 0
        {176, 472 + reach, false},          // strict
        {312 + reach - 0.01f, 368, true},
        {312 + reach + 0.01f, 368, false},  // right of dot 10
        {168, 400, false},                  // the empty left side
        {312, 400, true},                   // right side
        {240, 328, true},                   // bottom side
        {240, 400, false},                  // centre
    };
    for (const BallCase& c : cases) EXPECT_EQ(square->checkHit(c.x, c.y), c.hit) << c.x << ", " << c.y;
    // A quarter lap later the empty side is the top.
    square->update(0.75f);
    EXPECT_TRUE(square->checkHit(168, 400));
    EXPECT_FALSE(square->checkHit(240, 472));
}

TEST_F(DotHit, TriangleDotsLeaveTheLeftSideFree) {
    TriangleMoveCircle* triangle = keep(new TriangleMoveCircle());
    triangle->init(240, 400, 100, 3);  // side 173.2, dots 14.43 across
    const stage::Point top = triangle->getVertex(TriangleMoveCircle::kTop);
    const stage::Point right = triangle->getVertex(TriangleMoveCircle::kBottomRight);
    const stage::Point left = triangle->getVertex(TriangleMoveCircle::kBottomLeft);
    EXPECT_EQ(top, stage::Point(240, 500));
    EXPECT_NEAR(right.x, 240 + 86.6025f, 1e-3);
    EXPECT_EQ(right.y, 350);
    EXPECT_NEAR(left.x, 240 - 86.6025f, 1e-3);
    const Image* dot = triangle->getDot(3);
    const float reach = WIDTH / 2 + dot->getRealWidth() / 2;
    EXPECT_TRUE(triangle->checkHit(dot->getPositionX() + reach - 0.01f, dot->getPositionY()));
    EXPECT_FALSE(triangle->checkHit(dot->getPositionX() + reach + 0.01f, dot->getPositionY()));
    EXPECT_FALSE(triangle->checkHit((top.x + left.x) / 2, (top.y + left.y) / 2));   // left side: empty
    EXPECT_TRUE(triangle->checkHit((top.x + right.x) / 2, (top.y + right.y) / 2));  // right side
    EXPECT_TRUE(triangle->checkHit(240, 350));                                      // bottom
    EXPECT_FALSE(triangle->checkHit(240, 400));
}

// --- bars -----------------------------------------------------------------

using BarHit = ObstacleFixture;

TEST_F(BarHit, LozengeNeverHitsOnItsHiddenSide) {
    Lozenge* rhombus = keep(new Lozenge());
    rhombus->addToParent(world);
    rhombus->init(30, 144, 15, 240, 400, 4, 1);
    const stage::Scale9Sprite* hidden = rhombus->getBar(0);
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->isVisible());
    // Corners (240 +- 124.7, 400) and (240, 400 +- 72): 1.732 x 144 wide, 144 high.
    const BallCase cases[] = {
        {hidden->getPositionX(), hidden->getPositionY(), false},  // the open side's middle
        {rhombus->getBar(1)->getPositionX(), rhombus->getBar(1)->getPositionY(), true},
        {rhombus->getBar(2)->getPositionX(), rhombus->getBar(2)->getPositionY(), true},
        {rhombus->getBar(3)->getPositionX(), rhombus->getBar(3)->getPositionY(), true},
        {240 + 124.7f, 400, true},  // right corner: bar 1's end
        {240 - 124.7f, 400, true},  // left corner
        {240, 472, true},           // top corner: bar 3's end
        {240, 400, false},          // centre
        {240 + 124.7f + 11, 400, false},
    };
    for (const BallCase& c : cases) EXPECT_EQ(rhombus->checkHit(c.x, c.y), c.hit) << c.x << ", " << c.y;
    EXPECT_NEAR(rhombus->getHeight(), 144 / std::cos(30 * 3.14 / 180) * 0.8, 1e-3);
}

TEST_F(BarHit, TwoBarLetsTheBallThroughOnceBothInnerEndsAreTenAway) {
    TwoBar* doors = keep(new TwoBar());
    doors->init(400, 144, 15, 0.3f);
    stage::Scale9Sprite* left = doors->getLeft();
    stage::Scale9Sprite* right = doors->getRight();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->getContentSize(), stage::Size(240, 15));
    EXPECT_TRUE(doors->checkHit(240, 400));  // shut
    struct Case {
        float leftEnd, rightEnd;  // distance of each inner end from the centre line
        bool hit;
    };
    const Case cases[] = {
        {9.9f, 30, true}, {30, 9.9f, true}, {10.1f, 10.1f, false}, {30, 30, false}, {0, 0, true},
    };
    for (const Case& c : cases) {
        left->setPositionX(240 - c.leftEnd - 120);
        right->setPositionX(240 + c.rightEnd + 120);
        EXPECT_EQ(doors->checkHit(240, 400), c.hit) << c.leftEnd << ", " << c.rightEnd;
    }
    // Level with the bars' faces: the vertical reach is the ball's radius.
    left->setPositionX(120);
    EXPECT_TRUE(doors->checkHit(100, 409.9f));
    EXPECT_FALSE(doors->checkHit(100, 410.3f));  // the far end sits 0.19 high: sin(3.14) x 120
    EXPECT_FLOAT_EQ(doors->getHeight(), 37.5f);
}

TEST_F(BarHit, ThreeLineLeavesTheQuarterWithoutAnArmFree) {
    ThreeLine* spinner = keep(new ThreeLine());
    spinner->init(240, 400, 2, 96, 15, 0, 4);  // arms to the left, up and to the right
    const BallCase cases[] = {
        {240 - 90, 400, true},     {240, 490, true},
        {240 + 90, 400, true},     {240, 310, false},           // down: no arm
        {240 - 105.9f, 400, true}, {240 - 106.1f, 400, false},  // the far end + the ball's radius
        {200, 360, false},
    };
    for (const BallCase& c : cases) EXPECT_EQ(spinner->checkHit(c.x, c.y), c.hit) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(spinner->getHeight(), 96);
}

TEST_F(BarHit, LineHitsAlongItsOwnLength) {
    Line* line = keep(new Line());
    line->init(240, 400, 0, 100, 20, 1, 4);
    EXPECT_EQ(line->getBar()->getColor(), stage::Color3B());  // not tinted
    EXPECT_TRUE(line->checkHit(299.9f, 400));
    EXPECT_FALSE(line->checkHit(300.1f, 400));
    EXPECT_FALSE(line->checkHit(339, 400));  // within a fixed half-length of 100 it would hit
    EXPECT_FLOAT_EQ(line->getHeight(), 100);
}

}  // namespace
}  // namespace obstacle_test
