#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "Circle.h"
#include "CircleLine.h"
#include "Lozenge.h"
#include "MoveCircle.h"
#include "PlayFixture.h"
#include "SquareLine.h"
#include "ThreeCircle.h"
#include "ThreeLine.h"
#include "TriangleMoveCircle.h"
#include "TwoBar.h"
#include "TwoCircle.h"
#include "TwoConnectCircle.h"
#include "TwoConnectLine.h"
#include "scene/ParticleSystemQuad.h"

namespace playtest {
namespace {

// An obstacle that reports a hit everywhere and counts its updates.
class Wall : public BaseEntity {
public:
    explicit Wall(float middle) { y = middle; }
    float getHeight() override { return 10; }
    void update(float) override { ++updates; }
    bool checkHit(float, float) override { return true; }
    int updates = 0;
};

class SpawnTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        launchToPlay();
    }
    // One run of the play loop with the ball at world height `y` and no action on it.
    static void loopWithBallAt(float y) {
        play()->ball->cleanup();
        play()->ball->setPositionY(y);
        play()->update();
    }
    // The lowest world height for the ball at which the next loop scrolls and
    // finds the newest obstacle's top on screen, so that it adds one.
    static float spawningHeight() {
        BaseEntity* last = play()->obstacles.back();
        const float worldY = play()->world->getPositionY();
        return std::max(last->y + last->getHeight() - H() * 0.5f, H() * 0.5f - worldY) + 1;
    }
    static float gapBelow(size_t i) {
        BaseEntity* lower = play()->obstacles[i - 1];
        BaseEntity* upper = play()->obstacles[i];
        return (upper->y - upper->getHeight()) - (lower->y + lower->getHeight());
    }
};

TEST_F(SpawnTest, EveryKindIsStackedAQuarterWidthAboveTheOneBelow) {
    struct Row {
        int k;
        const std::type_info& kind;
    };
    const Row rows[] = {
        {0, typeid(Circle)},           {1, typeid(CircleLine)},         {2, typeid(Lozenge)},
        {3, typeid(TwoBar)},           {4, typeid(TwoCircle)},          {5, typeid(ThreeCircle)},
        {6, typeid(MoveCircle)},       {7, typeid(TriangleMoveCircle)}, {8, typeid(ThreeLine)},
        {9, typeid(TwoConnectCircle)}, {10, typeid(TwoConnectLine)},    {11, typeid(SquareLine)},
        {12, typeid(Circle)},
    };
    GUIGame* g = play();
    for (const Row& row : rows) {
        g->newGame();
        // The middle of k's twelfth of [0, 1), or exactly 1 for the last row.
        forceDraw(1, row.k == 12 ? 1.0 : (row.k + 0.5) / 12);
        const size_t children = g->world->getChildrenCount();
        loopWithBallAt(spawningHeight());
        ASSERT_EQ(g->obstacles.size(), 3u) << row.k;
        BaseEntity* added = g->obstacles.back();
        EXPECT_EQ(typeid(*added), row.kind) << row.k;
        EXPECT_GT(g->world->getChildrenCount(), children) << row.k;  // its sprites are in the moving layer
        EXPECT_NEAR(gapBelow(2), W() * 0.25f, 0.01f) << row.k;
        EXPECT_EQ(g->gameState, GUIGame::kPlaying) << row.k;
    }
}

TEST_F(SpawnTest, TheFirstRowsRingHasATinyRandomPartAndADrawOfOneMakesTheSlowSmallRing) {
    GUIGame* g = play();
    // Row 0: a diameter of W x 0.35 and less than 0.15 more.
    g->newGame();
    forceDraw(1, 0.0);
    loopWithBallAt(spawningHeight());
    auto* ring = dynamic_cast<Circle*>(g->obstacles.back());
    ASSERT_NE(ring, nullptr);
    EXPECT_GE(ring->getRing()->getRealWidth(), W() * 0.35f);
    EXPECT_LT(ring->getRing()->getRealWidth(), W() * 0.35f + 0.15f + 1e-3f);

    g->newGame();
    forceDraw(1, 1.0);
    loopWithBallAt(spawningHeight());
    ring = dynamic_cast<Circle*>(g->obstacles.back());
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->getRing()->getRealWidth(), W() * 0.3f, 1e-3f);
    const float start = ring->getRing()->getRotation();
    g->ball->setPositionY(H() * 0.3f);  // out of the way, below mid-screen
    seconds(1.25f);
    EXPECT_NEAR(ring->getRing()->getRotation() - start, -90, 1.0f);  // a lap in 5 s, anticlockwise
}

TEST_F(SpawnTest, BelowMidScreenNothingIsAddedOrDroppedWhileTheRingsTurn) {
    GUIGame* g = play();
    auto* ring = dynamic_cast<Circle*>(g->obstacles[0]);
    ASSERT_NE(ring, nullptr);
    const float rotation = ring->getRing()->getRotation();
    for (int i = 0; i < 300; ++i) {
        g->ball->setPositionY(H() * 0.4f);  // inside the lower ring's hole
        step(1);
    }
    EXPECT_EQ(g->obstacles.size(), 2u);
    EXPECT_EQ(g->world->getPositionY(), 0);
    EXPECT_NE(ring->getRing()->getRotation(), rotation);
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
}

TEST_F(SpawnTest, TheWorldScrollsDownOnlyAndAtMostOneObstacleComesAFrame) {
    GUIGame* g = play();
    forceDraw(1, 0.0);                 // row 0: a ring
    loopWithBallAt(H() * 0.5f + 100);  // between the two rings
    EXPECT_FLOAT_EQ(g->world->getPositionY(), -100);
    ASSERT_EQ(g->obstacles.size(), 3u);  // the upper ring's top was in view
    loopWithBallAt(H() * 0.5f + 80);     // lower again: no scroll back up, nothing added
    EXPECT_FLOAT_EQ(g->world->getPositionY(), -100);
    EXPECT_EQ(g->obstacles.size(), 3u);

    // Far above the column: one obstacle this frame, though the column's top
    // stays well below the top of the screen.
    BaseEntity* newest = g->obstacles.back();
    const float newestTop = newest->y + newest->getHeight();
    forceDraw(1, 0.0);
    loopWithBallAt(newestTop + 2 * newest->getHeight() + W() * 0.25f + 300);
    ASSERT_EQ(g->obstacles.size(), 1u);  // everything below went in the same frame
    BaseEntity* added = g->obstacles.back();
    EXPECT_NEAR(added->y - added->getHeight(), newestTop + W() * 0.25f, 0.01f);
    EXPECT_LT(added->y + added->getHeight() + g->world->getPositionY(), H());
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
}

TEST_F(SpawnTest, ObstaclesWellBelowTheScreenAreDroppedTogetherInOneFrame) {
    GUIGame* g = play();
    const size_t children = g->world->getChildrenCount();
    // Both rings more than W x 0.3 below the bottom edge; the ring added in the
    // same frame (row 0, well above the ball) stays.
    forceDraw(1, 0.0);
    const float worldY = -(H() * 0.8f + W() * 0.3f + 1);
    loopWithBallAt(H() * 0.5f - worldY);
    ASSERT_EQ(g->obstacles.size(), 1u);
    EXPECT_NE(dynamic_cast<Circle*>(g->obstacles[0]), nullptr);
    EXPECT_GT(g->obstacles[0]->y, H() * 0.8f);
    EXPECT_EQ(g->world->getChildrenCount(), children - 1);  // two rings out, one in
}

TEST_F(SpawnTest, TheFloorHoldsTheBallUntilTheFirstStarAndThenFallingEndsTheRun) {
    GUIGame* g = play();
    const float floor = H() * 0.15f;
    // Score 0: however low it goes (even off the screen), the floor catches it.
    for (float y : {floor - 1, 10.0f, -50.0f}) {
        g->ball->runAction(stage::MoveBy::create(1, stage::Point(0, -100)));
        g->ball->setPositionY(y);
        g->update();
        EXPECT_FLOAT_EQ(g->ball->getPositionY(), floor) << y;
        EXPECT_EQ(stage::Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(g->ball), 0u);
        EXPECT_EQ(g->gameState, GUIGame::kPlaying);
    }
    // Score 1: the floor is gone; the bottom edge of the screen ends the run.
    g->score = 1;
    loopWithBallAt(floor - 20);
    EXPECT_FLOAT_EQ(g->ball->getPositionY(), floor - 20);
    loopWithBallAt(0.5f);
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
    loopWithBallAt(-0.5f);
    EXPECT_EQ(g->gameState, GUIGame::kRunOver);
    EXPECT_EQ(dialogText(), "Game Over. New Highscore: 1");
}

TEST_F(SpawnTest, TheStarWaitsInTheGapBelowTheNewestObstacle) {
    GUIGame* g = play();
    Image* star = g->star;
    auto gapAbove = [](BaseEntity* lower) { return lower->y + lower->getHeight() + W() * 0.1f; };
    const float firstGap = gapAbove(g->obstacles[0]);
    EXPECT_FLOAT_EQ(star->getPositionY(), firstGap);

    // A star that is not picked up stays where it is when an obstacle comes
    // (here a three-ring obstacle, tall enough that the next pick-ups add none).
    forceDraw(1, 5.5 / 12);
    loopWithBallAt(spawningHeight());
    ASSERT_EQ(g->obstacles.size(), 3u);
    ASSERT_NE(dynamic_cast<ThreeCircle*>(g->obstacles[2]), nullptr);
    EXPECT_TRUE(star->isVisible());
    EXPECT_FLOAT_EQ(star->getPositionY(), firstGap);

    // Picked up: hidden, "Test" particles where it stood, the eat sound and a
    // point in the same frame; as it was below the obstacle under the newest,
    // it comes back at once in the gap above that one.
    const int eats = plays(eatSound());
    loopWithBallAt(firstGap);
    EXPECT_EQ(g->obstacles.size(), 3u);
    EXPECT_EQ(g->score, 1);
    EXPECT_EQ(g->lbScore->getString(), "SCORE: 1");
    EXPECT_EQ(plays(eatSound()), eats + 1);
    auto* burst = dynamic_cast<stage::ParticleSystemQuad*>(g->world->getChildren().back());
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), stage::Point(W() * 0.5f, firstGap));
    EXPECT_FALSE(burst->isBlendAdditive());
    const float secondGap = gapAbove(g->obstacles[1]);
    EXPECT_TRUE(star->isVisible());
    EXPECT_FLOAT_EQ(star->getPositionX(), W() * 0.5f);
    EXPECT_FLOAT_EQ(star->getPositionY(), secondGap);

    // Picked up above the obstacle under the newest: it stays away until the next one comes.
    loopWithBallAt(secondGap);
    EXPECT_EQ(g->obstacles.size(), 3u);
    EXPECT_EQ(g->score, 2);
    EXPECT_FALSE(star->isVisible());
    g->updateStar();
    EXPECT_FALSE(star->isVisible());
    forceDraw(1, 0.0);
    loopWithBallAt(spawningHeight());
    ASSERT_EQ(g->obstacles.size(), 4u);
    EXPECT_TRUE(star->isVisible());
    EXPECT_FLOAT_EQ(star->getPositionY(), gapAbove(g->obstacles[2]));
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
}

TEST_F(SpawnTest, AHitEndsTheRunOnceWhileEveryObstacleStillMoves) {
    GUIGame* g = play();
    auto* first = new Wall(H() * 0.3f);
    auto* second = new Wall(H() * 0.3f);
    g->obstacles.push_back(first);
    g->obstacles.push_back(second);
    const int wins = plays(winSound());
    const int losses = plays(loseSound());
    loopWithBallAt(H() * 0.3f);
    EXPECT_EQ(g->gameState, GUIGame::kRunOver);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 1);
    EXPECT_EQ(g->runsSinceAd, 1);
    EXPECT_EQ(plays(winSound()) + plays(loseSound()), wins + losses + 1);
    EXPECT_EQ(screens()->getListGui().size(), 2u);
    // The loop stands still once the run is over.
    g->update();
    EXPECT_EQ(first->updates, 1);
}

TEST_F(SpawnTest, TheBallPassesThroughTheOpeningOfATurnedRing) {
    GUIGame* g = play();
    auto* ring = dynamic_cast<Circle*>(g->obstacles[0]);
    ASSERT_NE(ring, nullptr);
    const float band = ring->getHeight() * 0.93f;  // in the band, below the centre
    const float below = ring->y - band;
    // Unturned, straight down is solid.
    ring->getRing()->stopAllActions();
    ring->getRing()->setRotation(0);
    loopWithBallAt(below);
    EXPECT_EQ(g->gameState, GUIGame::kRunOver);

    // Turned half a turn, the opening faces down.
    g->newGame();
    ring = dynamic_cast<Circle*>(g->obstacles[0]);
    ring->getRing()->stopAllActions();
    ring->getRing()->setRotation(-135);
    loopWithBallAt(below);
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
}

}  // namespace
}  // namespace playtest
