#include <gtest/gtest.h>

#include "scene/ProgressTimer.h"
#include "scene/Sprite.h"
#include "stage_render/RenderFixture.h"

namespace stage::test {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

class ProgressTimerTest : public RenderFixture {
protected:
    // A timer over a 20 x 20 white sprite, anchored at its bottom left.
    ProgressTimer* timer() {
        Sprite* sprite = Sprite::createWithTexture(makeTexture(20, 20, std::vector<Color4B>(400, kWhite)));
        ProgressTimer* t = ProgressTimer::create(sprite);
        t->setAnchorPoint(Point(0, 0));
        return t;
    }
    // Whether pixel (x, y) (rows from the top) is lit.
    static bool lit(const Image& image, int x, int y) { return image.getPixel(x, y).r > 128; }
};

TEST_F(ProgressTimerTest, BarFillsFromTheMidpointAlongItsRate) {
    struct Case {
        Point midpoint, rate;
        float percent;
        Rect litArea;  // image pixels, rows from the top
    };
    const Case cases[] = {
        {{0, 0.5f}, {1, 0}, 50, Rect(0, 0, 10, 20)},     // from the left
        {{1, 0.5f}, {1, 0}, 25, Rect(15, 0, 5, 20)},     // from the right
        {{0.5f, 0}, {0, 1}, 50, Rect(0, 10, 20, 10)},    // from the bottom
        {{0.5f, 0.5f}, {1, 1}, 50, Rect(5, 5, 10, 10)},  // from the centre, both axes
        {{0, 0}, {1, 0}, 100, Rect(0, 0, 20, 20)},      {{0, 0}, {1, 0}, 0, Rect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        ProgressTimer* t = timer();
        t->setType(ProgressTimer::Type::kBar);
        t->setMidpoint(c.midpoint);
        t->setBarChangeRate(c.rate);
        t->setPercentage(c.percent);
        Image image = render(t, 20, 20);
        SCOPED_TRACE(testing::Message() << "percent " << c.percent << " midpoint " << c.midpoint.x << ","
                                        << c.midpoint.y);
        for (int y = 0; y < 20; y += 1) {
            for (int x = 0; x < 20; x += 1) {
                const bool inside = x >= c.litArea.getMinX() && x < c.litArea.getMaxX() && y >= c.litArea.getMinY() &&
                                    y < c.litArea.getMaxY();
                ASSERT_EQ(lit(image, x, y), inside) << "pixel " << x << ", " << y;
            }
        }
    }
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
    ProgressTimer* t = timer();
    t->setPercentage(25);
    Image quarter = render(t, 20, 20);
    EXPECT_TRUE(lit(quarter, 15, 5));    // top right
    EXPECT_FALSE(lit(quarter, 5, 5));    // top left
    EXPECT_FALSE(lit(quarter, 15, 15));  // bottom right
    t->setPercentage(60);
    Image more = render(t, 20, 20);
    EXPECT_TRUE(lit(more, 15, 15));
    EXPECT_TRUE(lit(more, 8, 18));  // just past half way, bottom left of centre
    EXPECT_FALSE(lit(more, 2, 10));
    EXPECT_FALSE(lit(more, 5, 5));
    t->setReverseDirection(true);
    t->setPercentage(25);
    Image reversed = render(t, 20, 20);
    EXPECT_TRUE(lit(reversed, 5, 5));
    EXPECT_FALSE(lit(reversed, 15, 5));

    t->setPercentage(150);
    EXPECT_EQ(t->getPercentage(), 100);
    EXPECT_TRUE(pixelNear(render(t, 20, 20), 2, 2, kWhite, 0));
    t->setPercentage(-3);
    EXPECT_TRUE(t->getTriangles().empty());
    EXPECT_TRUE(pixelNear(render(t, 20, 20), 10, 10, kBlack, 0));
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
}  // namespace stage::test
