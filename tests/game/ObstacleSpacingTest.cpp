#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <functional>

#include "Circle.h"
#include "CircleLine.h"
#include "Data/GameUtility.h"
#include "Lozenge.h"
#include "MoveCircle.h"
#include "SquareLine.h"
#include "ThreeCircle.h"
#include "ThreeLine.h"
#include "TriangleMoveCircle.h"
#include "TwoBar.h"
#include "TwoCircle.h"
#include "TwoConnectCircle.h"
#include "TwoConnectLine.h"
#include "game/ObstacleFixture.h"
#include "io/FileUtils.h"
#include "support/EngineGuard.h"

namespace obstacle_test {
namespace {

// The obstacle of row k as the play loop makes it: the same steps, arguments
// and random draws, in the same order.
BaseEntity* makeKind(int k, stage::Node* world, float w) {
    auto r = [] { return GameUtility::getRandom(); };
    switch (k) {
        case 0: {
            auto* c = new Circle();
            c->addToParent(world);
            const float size = w * 0.35f + r() * 0.15f;
            c->init(w * 0.5f, 0, 0, size, 2, r() + 3);
            return c;
        }
        case 1: {
            auto* c = new CircleLine();
            c->init(0);
            c->addToParent(world);
            return c;
        }
        case 2: {
            auto* l = new Lozenge();
            l->addToParent(world);
            l->init(30, w * 0.3f, 15, w * 0.5f, 0, r() * 0.3f + 4, 1);
            return l;
        }
        case 3: {
            auto* b = new TwoBar();
            b->init(0, w * 0.3f, 15, r() * 0.2f + 0.3f);
            b->addToParent(world);
            return b;
        }
        case 4: {
            auto* c = new TwoCircle();
            c->init(w * 0.5f, 0);
            c->addToParent(world);
            return c;
        }
        case 5: {
            auto* c = new ThreeCircle();
            c->init(w * 0.5f, 0);
            c->addToParent(world);
            return c;
        }
        case 6: {
            auto* m = new MoveCircle();
            m->init(w * 0.5f, 0, w * 0.2f + w * 0.2f * r(), 3);
            m->addToParent(world);
            return m;
        }
        case 7: {
            auto* t = new TriangleMoveCircle();
            t->init(w * 0.5f, 0, w * 0.2f + w * 0.15f * r(), 3);
            t->addToParent(world);
            return t;
        }
        case 8: {
            auto* t = new ThreeLine();
            t->init(w * 0.45f, 0, 2, w * 0.1f + w * 0.2f * r(), 15, 0, 4);
            t->addToParent(world);
            return t;
        }
        case 9: {
            auto* c = new TwoConnectCircle();
            c->init(0);
            c->addToParent(world);
            return c;
        }
        case 10: {
            auto* l = new TwoConnectLine();
            l->init(0);
            l->addToParent(world);
            return l;
        }
        case 11: {
            auto* s = new SquareLine();
            s->init(0);
            s->addToParent(world);
            return s;
        }
        default: {
            auto* c = new Circle();
            c->addToParent(world);
            c->init(w * 0.5f, 0, 0, w * 0.3f, 2, 5);
            return c;
        }
    }
}

constexpr int kKinds = 13;

using ObstacleSpacing = ObstacleFixture;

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
        BaseEntity* entity = keep(makeKind(k, world, w));
        EXPECT_NEAR(entity->getHeight(), expected[k], 2e-3) << "kind " << k;
    }
}

TEST_F(ObstacleSpacing, SetYMovesEveryPartOfEveryKind) {
    const float w = W();
    for (int k = 0; k < kKinds; ++k) {
        srand48(5);
        world->removeAllChildren();
        BaseEntity* entity = keep(makeKind(k, world, w));
        std::vector<float> before;
        for (stage::Node* child : world->getChildren()) before.push_back(child->getPositionY());
        ASSERT_FALSE(before.empty()) << "kind " << k;
        entity->setY(400);
        EXPECT_EQ(entity->y, 400) << "kind " << k;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(world->getChildren()[i]->getPositionY(), before[i] + 400, 1e-3)
                << "kind " << k << ", part " << i;
        }
        entity->remove();
        EXPECT_EQ(world->getChildrenCount(), 0u) << "kind " << k;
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
        BaseEntity* entity = keep(makeKind(k, world, w));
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
        EXPECT_EQ(hits, 0) << "kind " << k;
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
    // picture; the second dot figure takes its dots from the pool the first filled.
    apptest::ExpectAssertions missing(28);
    for (int k = 0; k < kKinds; ++k) {
        srand48(k);
        BaseEntity* entity = makeKind(k, world, w);
        entity->setY(400);
        for (int frame = 0; frame < 10; ++frame) entity->update(1.0f / 60);
        platform.step(2, 1.0f / 60);
        const bool dots = k == 6 || k == 7;
        for (float x = 0; x <= w && !dots; x += 8) EXPECT_FALSE(entity->checkHit(x, 400)) << "kind " << k;
        entity->remove();
        EXPECT_EQ(world->getChildrenCount(), 0u) << "kind " << k;
        delete entity;
    }
    files->setResourceRoot(savedRoot);
}

}  // namespace
}  // namespace obstacle_test
