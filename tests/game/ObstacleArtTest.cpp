// The game's own pictures against the hit tests that stand for them: what a
// player sees solid is solid, what looks open is open. And each family of
// obstacles wears its own hue.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BaseEntity.h"
#include "Circle.h"
#include "GUI/CScaleSprite.h"
#include "GUI/Image.h"
#include "Logic.h"
#include "Lozenge.h"
#include "MoveCircle.h"
#include "ThreeLine.h"
#include "TriangleMoveCircle.h"
#include "TwoBar.h"
#include "game/ObstacleFixture.h"
#include "io/FileUtils.h"
#include "render/Image.h"
#include "scene/Scale9Sprite.h"

namespace {

using obstacle_test::ObstacleFixture;

// Alpha below this reads as empty, above kSolid as solid.
constexpr int kEmpty = 64;
constexpr int kSolid = 192;

// The pictures come at two densities, "<name>.png" and "<name>@2x.png"; both are checked.
const char* const kDensities[] = {"", "@2x"};

stage::Image loadGamePicture(const std::string& name, const char* density) {
    const std::string path = std::string(TOBBLE_ASSET_DIR) + "/480_800/" + name + density + ".png";
    stage::Image picture;
    EXPECT_TRUE(stage::FileUtils::getInstance()->isFileExist(path)) << path;
    EXPECT_TRUE(picture.initWithFile(path)) << path;
    return picture;
}

int alphaAt(const stage::Image& picture, float x, float y) {
    return picture.getPixel(static_cast<int>(x), static_cast<int>(y)).a;
}

// Degree by degree around the unturned ring, across its band: the picture is
// empty exactly where the hit test lets a ball through and solid where it hits.
TEST(ObstacleArt, TheRingPictureIsOpenWhereItsHitTestIs) {
    for (const char* density : kDensities) {
        const stage::Image picture = loadGamePicture("circle", density);
        ASSERT_GT(picture.getWidth(), 0) << density;
        const float side = static_cast<float>(picture.getWidth());
        const float c = side / 2, radius = side / 2;
        WIDTH = 20;
        for (int a = 0; a < 360; ++a) {
            if (std::abs(a - 90) <= 2 || std::abs(a - 180) <= 2) continue;  // the anti-aliased cut edges
            const double rad = a * M_PI / 180;                              // clockwise from straight down
            // The hit test's ring: 200 across at (240, 400), the ball in the middle of its band.
            const float band = (1 + RATE) / 2 * 100;
            const bool hit = Circle::hitRing(240 - std::sin(rad) * band, 400 - std::cos(rad) * band, 240, 400, 200, 0);
            for (float depth : {0.90f, 0.93f, 0.97f}) {
                // Picture rows go down, so "down" is +y on the picture.
                const int alpha =
                    alphaAt(picture, c - std::sin(rad) * radius * depth, c + std::cos(rad) * radius * depth);
                if (hit) {
                    EXPECT_GE(alpha, kSolid) << density << " angle " << a << ", depth " << depth;
                } else {
                    EXPECT_LT(alpha, kEmpty) << density << " angle " << a << ", depth " << depth;
                }
            }
        }
    }
}

// A bar's hit test is the whole band of its thickness along its length: the
// nine-slice picture is solid across its full thickness and its full length.
TEST(ObstacleArt, TheBarPictureIsSolidOverItsWholeBand) {
    for (const char* density : kDensities) {
        const stage::Image picture = loadGamePicture("Progressbar50", density);
        ASSERT_GT(picture.getWidth(), 2) << density;
        const int w = picture.getWidth(), h = picture.getHeight();
        for (int y = 1; y < h - 1; ++y) EXPECT_GE(alphaAt(picture, w / 2, y), kSolid) << density << " row " << y;
        for (int x = 1; x < w - 1; ++x) EXPECT_GE(alphaAt(picture, x, h / 2), kSolid) << density << " column " << x;
    }
}

// The dots' hit test (and the star's pick-up) is a disc as wide as the picture:
// the dot fills it, and neither picture draws anything outside it.
TEST(ObstacleArt, RoundPicturesStayInsideTheDiscOfTheirHitTest) {
    struct Case {
        const char* name;
        bool filled;  // solid all over the inside of the disc
    };
    for (const Case& k : {Case{"blackCircle", true}, Case{"bubble", false}}) {
        for (const char* density : kDensities) {
            const stage::Image picture = loadGamePicture(k.name, density);
            ASSERT_GT(picture.getWidth(), 0) << k.name << density;
            const float c = picture.getWidth() / 2.0f;
            for (int a = 0; a < 360; a += 5) {
                const double rad = a * M_PI / 180;
                if (k.filled) {
                    EXPECT_GE(alphaAt(picture, c + std::cos(rad) * c * 0.9f, c + std::sin(rad) * c * 0.9f), kSolid)
                        << k.name << density << " angle " << a;
                }
            }
            // Everything beyond the disc: the corners' triangles.
            for (int y = 0; y < picture.getHeight(); ++y) {
                for (int x = 0; x < picture.getWidth(); ++x) {
                    const float dx = x + 0.5f - c, dy = y + 0.5f - c;
                    if (std::sqrt(dx * dx + dy * dy) < c + 1) continue;
                    EXPECT_LT(alphaAt(picture, x, y), kEmpty) << k.name << density << " at " << x << ", " << y;
                }
            }
        }
    }
}

using ObstacleFamilies = ObstacleFixture;

// Rings, spinners and frames, doors and dots: one hue per family, all different.
TEST_F(ObstacleFamilies, EachFamilyWearsItsOwnHue) {
    Circle* ring = keep(new Circle());
    ThreeLine* spinner = keep(new ThreeLine());
    spinner->init(240, 400, 1, 100, 15, 0, 4);
    Lozenge* frame = keep(new Lozenge());
    frame->init(45, 150, 20, 240, 400, 5, 2);
    TwoBar* doors = keep(new TwoBar());
    doors->init(400, 100, 15, 1);
    MoveCircle* square = keep(new MoveCircle());
    square->init(240, 400, 150, 3);
    TriangleMoveCircle* triangle = keep(new TriangleMoveCircle());
    triangle->init(240, 400, 100, 3);

    struct Case {
        const char* what;
        stage::Color3B seen;
        stage::Color3B hue;
    };
    const Case cases[] = {
        {"ring", ring->getRing()->getSprite()->getColor(), BaseEntity::kRingTint},
        {"spinner", spinner->getArm(2)->getColor(), BaseEntity::kBarTint},
        {"frame", frame->getBar(3)->getColor(), BaseEntity::kBarTint},
        {"doors", doors->getRight()->getColor(), BaseEntity::kDoorTint},
        {"square dots", square->getDot(17)->getSprite()->getColor(), BaseEntity::kDotTint},
        {"triangle dots", triangle->getDot(0)->getSprite()->getColor(), BaseEntity::kDotTint},
    };
    for (const Case& c : cases) EXPECT_EQ(c.seen, c.hue) << c.what;
    const stage::Color3B hues[] = {BaseEntity::kRingTint, BaseEntity::kBarTint, BaseEntity::kDoorTint,
                                   BaseEntity::kDotTint};
    for (size_t i = 0; i < 4; ++i) {
        for (size_t j = i + 1; j < 4; ++j) EXPECT_NE(hues[i], hues[j]) << i << " and " << j;
    }
}

}  // namespace
