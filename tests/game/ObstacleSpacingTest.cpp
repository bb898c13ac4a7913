#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

#include "BaseEntity.h"
#include "Data/GameUtility.h"
#include "SpawnTable.h"
#include "game/ObstacleFixture.h"
#include "io/FileUtils.h"
#include "support/EngineGuard.h"

namespace obstacle_test {
namespace {

constexpr int kKinds = SpawnTable::kRowCount;

using ObstacleSpacing = ObstacleFixture;

// The loop's one draw picks the row: evenly over the first twelve, the last
// only for a draw of exactly 1; a row outside the table is the first.
TEST(SpawnTableTest, DrawsPickRows) {
    const struct {
        float draw;
        int row;
    } cases[] = {{0, 0}, {0.0833f, 0}, {0.0834f, 1}, {0.5f, 6}, {0.99999f, 11}, {1, 12}};
    for (const auto& c : cases) EXPECT_EQ(SpawnTable::rowForDraw(c.draw), c.row) << c.draw;
    EXPECT_EQ(&SpawnTable::row(-1), &SpawnTable::row(0));
    EXPECT_EQ(&SpawnTable::row(SpawnTable::kRowCount), &SpawnTable::row(0));
}

TEST_F(ObstacleSpacing, EveryKindReportsItsHalfHeight) {
    const float w = W();
    // The draws each row makes, in order, replayed from the same seed.
    auto draws = [](long seed, int n) {
        srand48(seed);
        std::vector<float> out;
        for (int i = 0; i < n; ++i) out.push_back(GameUtility::getRandom());
        return out;
    };
    const long seed = 11;
    const std::vector<float> d = draws(seed, 2);
    const double expected[kKinds] = {
        (w * 0.35f + d[0] * 0.15f) / 2,                     // 0: the ring's radius
        w * 0.4 / 2,                                        // 1: the ring's
        133.001,                                            // 2: 144 / cos(30 at pi 3.14) x 0.8
        37.5,                                               // 3: 15 x 2.5
        w * 0.5 / 2 * 1.2,                                  // 4
        w * 0.7 / 2 * 1.1,                                  // 5
        (w * 0.2 + w * 0.2 * d[0]) / std::sqrt(2.0) * 1.2,  // 6
        (w * 0.2 + w * 0.15 * d[0]) * 1.2,                  // 7
        w * 0.1 + w * 0.2 * d[0],                           // 8
        (w * 0.3 + w * 0.1 * d[1]) / 2,                     // 9: the second draw is the size
        (w * 0.15 + w * 0.07 * d[1]) * 1.2,                 // 10: likewise
        189.995,                                            // 11: 168 / cos(45 at pi 3.14) x 0.8
        w * 0.3 / 2,                                        // 12
    };
    for (int k = 0; k < kKinds; ++k) {
        srand48(seed);
        BaseEntity* entity = keep(SpawnTable::make(k, world, w));
        EXPECT_NEAR(entity->getHeight(), expected[k], 2e-3) << SpawnTable::row(k).name;
    }
}

TEST_F(ObstacleSpacing, SetYMovesEveryPartOfEveryKind) {
    const float w = W();
    for (int k = 0; k < kKinds; ++k) {
        srand48(5);
        world->removeAllChildren();
        BaseEntity* entity = keep(SpawnTable::make(k, world, w));
        std::vector<float> before;
        for (stage::Node* child : world->getChildren()) before.push_back(child->getPositionY());
        ASSERT_FALSE(before.empty()) << SpawnTable::row(k).name;
        entity->setY(400);
        EXPECT_EQ(entity->y, 400) << SpawnTable::row(k).name;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(world->getChildren()[i]->getPositionY(), before[i] + 400, 1e-3)
                << SpawnTable::row(k).name << ", part " << i;
        }
        entity->remove();
        EXPECT_EQ(world->getChildrenCount(), 0u) << SpawnTable::row(k).name;
    }
}

// The play loop stacks obstacles a quarter of the width apart by getHeight:
// for every kind, a ball centred that far above or below, past its own
// radius, never touches it, wherever it is across the screen and however the
// obstacle has moved.
TEST_F(ObstacleSpacing, NothingReachesBeyondTheReportedHalfHeight) {
    const float w = W();
    for (int k = 0; k < kKinds; ++k) {
        srand48(17 + k);
        world->removeAllChildren();
        BaseEntity* entity = keep(SpawnTable::make(k, world, w));
        entity->setY(400);
        const float clear = entity->getHeight() + WIDTH / 2 + 0.5f;
        int hits = 0;
        for (int frame = 0; frame < 240; ++frame) {
            entity->update(1.0f / 60);
            platform.step(1, 1.0f / 60);  // engine-turned rings too
            for (float x = -20; x <= w + 20; x += 4) {
                if (entity->checkHit(x, 400 + clear) || entity->checkHit(x, 400 - clear)) ++hits;
            }
        }
        EXPECT_EQ(hits, 0) << SpawnTable::row(k).name;
    }
}

// Without the pictures every kind still builds, moves and is dropped without
// a crash. Rings and bars then have no size and never hit; the dots of the dot
// figures keep their places and hit as points.
TEST_F(ObstacleSpacing, MissingPicturesLeaveHarmlessObstacles) {
    stage::FileUtils* files = stage::FileUtils::getInstance();
    const std::string savedRoot = files->getResourceRoot();
    const std::filesystem::path empty = std::filesystem::path(pictureFolder()) / "empty";
    std::filesystem::create_directories(empty);
    files->setResourceRoot(empty.string());
    files->setSearchPaths({});
    const float w = W();
    // One "cant create CScaleSprite" line per picture widget made without its
    // picture; the second dot figure takes its dots from the pool the first
    // filled, and every ring after the most that one obstacle holds comes from it too.
    apptest::ExpectAssertions missing(21);
    for (int k = 0; k < kKinds; ++k) {
        srand48(k);
        BaseEntity* entity = SpawnTable::make(k, world, w);
        entity->setY(400);
        for (int frame = 0; frame < 10; ++frame) entity->update(1.0f / 60);
        platform.step(2, 1.0f / 60);
        const bool dots = k == 6 || k == 7;
        for (float x = 0; x <= w && !dots; x += 8) EXPECT_FALSE(entity->checkHit(x, 400)) << SpawnTable::row(k).name;
        entity->remove();
        EXPECT_EQ(world->getChildrenCount(), 0u) << SpawnTable::row(k).name;
        delete entity;
    }
    files->setResourceRoot(savedRoot);
}

}  // namespace
}  // namespace obstacle_test
