#include <gtest/gtest.h>

#include <cmath>

#include "Circle.h"
#include "GUI/CScaleSprite.h"
#include "GUI/Image.h"
#include "Lozenge.h"
#include "MoveCircle.h"
#include "ThreeLine.h"
#include "TriangleMoveCircle.h"
#include "TwoBar.h"
#include "action/MoveActions.h"
#include "game/ObstacleFixture.h"
#include "scene/Scale9Sprite.h"

namespace obstacle_test {
namespace {

using ObstacleMotion = ObstacleFixture;

std::vector<stage::Point> dotPlaces(const MoveCircle* square) {
    std::vector<stage::Point> places;
    for (int i = 0; i < MoveCircle::kDotCount; ++i) places.push_back(square->getDot(i)->getPosition());
    return places;
}

void expectNear(const stage::Point& a, const stage::Point& b, float tolerance, const char* what, int i) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what << " " << i;
    EXPECT_NEAR(a.y, b.y, tolerance) << what << " " << i;
}

TEST_F(ObstacleMotion, CircleTurnsByItsEngineActionOnly) {
    Circle* anticlockwise = keep(new Circle());
    anticlockwise->addToParent(world);
    anticlockwise->init(240, 400, 30, 140, 2, 4);
    Circle* clockwise = keep(new Circle());
    clockwise->addToParent(world);
    clockwise->init(240, 400, 0, 140, 1, 2);
    clockwise->update(10);  // per-frame update plays no part
    EXPECT_EQ(clockwise->getRing()->getRotation(), 0);
    platform.step(60, 1.0f / 60);
    EXPECT_NEAR(anticlockwise->getRing()->getRotation(), 30 - 90, 0.01);
    EXPECT_NEAR(clockwise->getRing()->getRotation(), 180, 0.01);
    EXPECT_EQ(anticlockwise->getRing()->getSprite()->getColor(), BaseEntity::kRingTint);
    // The opening has turned with it: up-left was open at 30 + 90..180, now
    // (-60 is 300) the opening is 30..120.
    const stage::Point downLeft = around(240, 400, 65, 60);
    EXPECT_FALSE(anticlockwise->checkHit(downLeft.x, downLeft.y));
    // A ring made before it has a parent starts turning once it is added.
    Circle* late = keep(new Circle());
    late->init(240, 400, 0, 140, 1, 4);
    platform.step(30, 1.0f / 60);
    EXPECT_EQ(late->getRing()->getRotation(), 0);
    late->addToParent(world);
    platform.step(60, 1.0f / 60);
    EXPECT_NEAR(late->getRing()->getRotation(), 90, 0.01);
}

TEST_F(ObstacleMotion, ThreeLineTurnsItsArmsTogether) {
    ThreeLine* clockwise = keep(new ThreeLine());
    clockwise->init(240, 400, 1, 96, 15, 10, 4);
    ThreeLine* anticlockwise = keep(new ThreeLine());
    anticlockwise->init(240, 400, 2, 96, 15, 10, 4);
    for (int i = 0; i < 60; ++i) {
        clockwise->update(1.0f / 60);
        anticlockwise->update(1.0f / 60);
    }
    for (int i = 0; i < ThreeLine::kArmCount; ++i) {
        EXPECT_NEAR(clockwise->getArm(i)->getRotation(), 10 + 90 * i + 90, 1e-3) << i;
        EXPECT_NEAR(anticlockwise->getArm(i)->getRotation(), 10 + 90 * i - 90, 1e-3) << i;
        EXPECT_EQ(clockwise->getArm(i)->getPosition(), stage::Point(240, 400));
        EXPECT_EQ(clockwise->getArm(i)->getAnchorPoint(), stage::Point(1, 0.5f));
    }
    // Anticlockwise by 90 from arms at 0, 90, 180 (left, up, right): now
    // -90, 0, 90 (down, left, up), so the free quarter is on the right.
    anticlockwise->init(240, 400, 2, 96, 15, 0, 4);
    anticlockwise->update(1);
    EXPECT_TRUE(anticlockwise->checkHit(240, 330));
    EXPECT_FALSE(anticlockwise->checkHit(330, 400));
    anticlockwise->setY(600);
    EXPECT_TRUE(anticlockwise->checkHit(240, 530));
    EXPECT_EQ(anticlockwise->y, 600);
}

TEST_F(ObstacleMotion, LozengeTurnsAboutItsCentre) {
    Lozenge* rhombus = keep(new Lozenge());
    rhombus->init(30, 144, 15, 240, 400, 4, 1);
    auto expectPlaced = [&](float centreY) {
        for (int i = 0; i < Lozenge::kBarCount; ++i) {
            const double a = rhombus->getAngle(i) * 3.14 / 180;
            const stage::Scale9Sprite* bar = rhombus->getBar(i);
            EXPECT_NEAR(bar->getPositionX(), 240 + std::cos(a) * 72, 1e-3) << i;
            EXPECT_NEAR(bar->getPositionY(), centreY + std::sin(a) * 72, 1e-3) << i;
        }
    };
    expectPlaced(400);
    rhombus->update(1);  // a quarter turn clockwise
    const float startAngles[] = {30, -30, -150, 150};
    const float startRotations[] = {30, -30, 30, -30};
    for (int i = 0; i < Lozenge::kBarCount; ++i) {
        EXPECT_NEAR(rhombus->getAngle(i), startAngles[i] - 90, 1e-4) << i;
        EXPECT_NEAR(rhombus->getBar(i)->getRotation(), startRotations[i] + 90, 1e-4) << i;
    }
    expectPlaced(400);
    // The hidden side (up-right at the start) is now down-right.
    EXPECT_LT(rhombus->getBar(0)->getPositionY(), 400);
    EXPECT_GT(rhombus->getBar(0)->getPositionX(), 240);
    // setY moves the figure at once, not only at the next update.
    rhombus->setY(650);
    EXPECT_EQ(rhombus->y, 650);
    EXPECT_EQ(rhombus->getCentreY(), 650);
    expectPlaced(650);
    rhombus->update(0);
    expectPlaced(650);
}

TEST_F(ObstacleMotion, TwoBarOpensAndShutsEachWayInOnePeriod) {
    const float w = W();
    const float gap = w * 0.3f;
    const float openLeft = w * 0.5f - gap * 0.5f - w * 0.25f;
    const float openRight = w * 0.5f + gap * 0.5f + w * 0.25f;
    struct Case {
        float dt;
        int framesToOpen;
    };
    // 0.3 s of 1/60 s frames reaches the open separation on the 18th frame or,
    // by float rounding, the 19th; 0.1 s frames in 3; 0.25 s frames pass it on the 2nd.
    const Case cases[] = {{1.0f / 60, 18}, {0.1f, 3}, {0.25f, 2}};
    for (const Case& c : cases) {
        TwoBar* doors = keep(new TwoBar());
        doors->init(400, gap, 15, 0.3f);
        int frames = 0;
        while (doors->isOpening() && frames < 100) {
            doors->update(c.dt);
            ++frames;
        }
        EXPECT_GE(frames, c.framesToOpen) << c.dt;
        EXPECT_LE(frames, c.framesToOpen + 1) << c.dt;
        EXPECT_EQ(doors->getLeft()->getPositionX(), openLeft) << c.dt;  // snapped exactly
        EXPECT_EQ(doors->getRight()->getPositionX(), openRight) << c.dt;
        EXPECT_FALSE(doors->checkHit(w * 0.5f, 400));
        frames = 0;
        while (!doors->isOpening() && frames < 100) {
            doors->update(c.dt);
            ++frames;
        }
        EXPECT_LE(frames, c.framesToOpen + 1) << c.dt;
        EXPECT_EQ(doors->getLeft()->getPositionX(), w * 0.25f) << c.dt;
        EXPECT_EQ(doors->getRight()->getPositionX(), w * 0.75f) << c.dt;
        EXPECT_TRUE(doors->checkHit(w * 0.5f, 400));
    }
}

TEST_F(ObstacleMotion, ADeletedDottedObstacleHandsItsDotsToTheNextAsNew) {
    BaseEntity::emptyImagePool();
    auto* first = new MoveCircle();
    first->addToParent(world);
    first->init(240, 400, 200, 3);
    const std::vector<stage::Point> places = dotPlaces(first);
    const float scale = first->getDot(0)->getScaleX();
    Image* worn = first->getDot(0);
    worn->setRotation(30);
    worn->setVisible(false);
    worn->setOpacity(10);
    worn->setColor(stage::Color3B{1, 2, 3});
    worn->runAction(stage::MoveBy::create(10, stage::Point(5, 5)));
    first->remove();
    delete first;
    EXPECT_EQ(BaseEntity::pooledImageCount(), size_t(MoveCircle::kDotCount));

    MoveCircle* second = keep(new MoveCircle());
    EXPECT_EQ(BaseEntity::pooledImageCount(), 0u);
    second->addToParent(world);
    second->init(240, 400, 200, 3);
    EXPECT_EQ(dotPlaces(second), places);
    bool reused = false;
    for (int i = 0; i < MoveCircle::kDotCount; ++i) {
        SCOPED_TRACE(i);
        const Image* dot = second->getDot(i);
        reused = reused || dot == worn;
        EXPECT_FLOAT_EQ(dot->getScaleX(), scale);
        EXPECT_EQ(dot->getRotation(), 0);
        EXPECT_TRUE(dot->isVisible());
        ASSERT_EQ(dot->getChildrenCount(), 1u);  // the picture, which carries the tint and the opacity
        EXPECT_EQ(dot->getChildren()[0]->getOpacity(), 255);
        EXPECT_EQ(dot->getChildren()[0]->getColor(), BaseEntity::kDotTint);
        EXPECT_EQ(dot->getNumberOfRunningActions(), 0u);
    }
    EXPECT_TRUE(reused);

    // A dot that someone else still holds stays theirs.
    auto* third = new MoveCircle();
    Image* held = third->getDot(0);
    held->retain();
    delete third;
    EXPECT_EQ(BaseEntity::pooledImageCount(), size_t(MoveCircle::kDotCount - 1));
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held->release();
    BaseEntity::emptyImagePool();
}

TEST_F(ObstacleMotion, MoveCircleDotsRunClockwiseRoundTheSquare) {
    MoveCircle* square = keep(new MoveCircle());
    square->init(240, 400, 144, 3);
    const std::vector<stage::Point> start = dotPlaces(square);
    // One side in one step: each dot takes the place six further on; the last
    // six turn the bottom-left corner and climb the left side.
    square->update(0.75f);
    for (int i = 0; i < 12; ++i) expectNear(square->getDot(i)->getPosition(), start[i + 6], 1e-4, "dot", i);
    for (int i = 12; i < 18; ++i) {
        expectNear(square->getDot(i)->getPosition(), stage::Point(168, 328 + (1.5f * (i - 12) + 0.5f) * 16), 1e-4,
                   "dot", i);
    }
    // Back round to the start after a whole lap in frames of 1/60 s.
    MoveCircle* framed = keep(new MoveCircle());
    framed->init(240, 400, 144, 3);
    for (int f = 0; f < 180; ++f) framed->update(1.0f / 60);
    for (int i = 0; i < 18; ++i) expectNear(framed->getDot(i)->getPosition(), start[i], 0.01f, "lap", i);
}

TEST_F(ObstacleMotion, TriangleDotsRunRoundInOnePeriod) {
    TriangleMoveCircle* triangle = keep(new TriangleMoveCircle());
    triangle->init(240, 400, 100, 3);
    std::vector<stage::Point> start;
    for (int i = 0; i < TriangleMoveCircle::kDotCount; ++i) start.push_back(triangle->getDot(i)->getPosition());
    const stage::Point top = triangle->getVertex(TriangleMoveCircle::kTop);
    const stage::Point left = triangle->getVertex(TriangleMoveCircle::kBottomLeft);
    // A third of the lap is one side: the right side's dots move onto the
    // bottom, the bottom's onto the left side.
    triangle->update(1);
    for (int i = 0; i < 8; ++i) expectNear(triangle->getDot(i)->getPosition(), start[i + 8], 1e-3, "dot", i);
    const float e = 100 * std::sqrt(3.0f) / 12;
    for (int i = 8; i < 16; ++i) {
        const float g = (1.5f * (i - 8) + 0.5f) * e;  // distance up the left side
        const stage::Point expected(left.x + g * 0.5f, left.y + g * std::sqrt(3.0f) / 2);
        expectNear(triangle->getDot(i)->getPosition(), expected, 1e-3, "dot", i);
        EXPECT_LT(triangle->getDot(i)->getPositionX(), top.x) << i;
    }
    // The whole lap in frames.
    TriangleMoveCircle* framed = keep(new TriangleMoveCircle());
    framed->init(240, 400, 100, 3);
    for (int f = 0; f < 180; ++f) framed->update(1.0f / 60);
    for (int i = 0; i < 16; ++i) expectNear(framed->getDot(i)->getPosition(), start[i], 0.05f, "lap", i);
}

TEST_F(ObstacleMotion, DotFiguresMoveWholeOnSetY) {
    MoveCircle* square = keep(new MoveCircle());
    square->init(240, 0, 144, 3);
    square->update(0.3f);  // dots spread over corners and edges
    const std::vector<stage::Point> before = dotPlaces(square);
    square->setY(500);
    EXPECT_EQ(square->y, 500);
    EXPECT_EQ(square->getCorner(MoveCircle::kTopLeft), stage::Point(168, 572));
    EXPECT_EQ(square->getCorner(MoveCircle::kBottomRight), stage::Point(312, 428));
    for (int i = 0; i < 18; ++i)
        expectNear(square->getDot(i)->getPosition(), before[i] + stage::Point(0, 500), 1e-3, "dot", i);
    // The edges still hold their dots exactly, so they keep running.
    for (int f = 0; f < 162; ++f) square->update(1.0f / 60);  // the rest of the lap (2.7 s)
    const std::vector<stage::Point> after = dotPlaces(square);
    square->init(240, 500, 144, 3);
    const std::vector<stage::Point> start = dotPlaces(square);
    for (int i = 0; i < 18; ++i) expectNear(after[i], start[i], 0.01f, "lap", i);

    TriangleMoveCircle* triangle = keep(new TriangleMoveCircle());
    triangle->init(240, 0, 100, 3);
    triangle->setY(300);
    EXPECT_EQ(triangle->getVertex(TriangleMoveCircle::kTop), stage::Point(240, 400));
    EXPECT_EQ(triangle->getDot(12)->getPositionY(), triangle->getVertex(TriangleMoveCircle::kBottomLeft).y);
}

}  // namespace
}  // namespace obstacle_test
