/*
 * Loads one 12 x 12 picture as a stretchable sprite, resizes it, and checks both the reported
 * geometry and the rendered pixels. A shared helper builds the sprite, and the fixture renders it
 * into an image whose rows count from the top. Pixel checks use a tolerance of 0, so each patch
 * border must land on an exact pixel.
 */
#include <gtest/gtest.h>

#include "scene/Scale9Sprite.h"
#include "stage_render/RenderFixture.h"

namespace stage::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255}, kGrey{128, 128, 128, 255}, kWhite{255, 255, 255, 255};

using Scale9SpriteTest = RenderFixture;

// nine.png: 12 x 12, 4 x 4 corners red (top left), green (top right), blue
// (bottom left), yellow (bottom right), grey edges, white centre.
Scale9Sprite* nine() {
    Scale9Sprite* sprite = Scale9Sprite::create(TOBBLE_TEST_FIXTURES "/nodes/nine.png");
    if (sprite) {
        // Without alias (nearest) sampling the stretched patches would blend with their neighbours
        // at the borders, and the exact colour checks would fail.
        sprite->getTexture()->setAliasTexParameters();
        sprite->setAnchorPoint(Point(0, 0));
    }
    return sprite;
}

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeAndTheMiddleStretches) {
    Scale9Sprite* sprite = nine();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getCapInsets(), Rect(4, 4, 4, 4));  // the middle third
    sprite->setPreferredSize(Size(40, 30));
    EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
    Image image = render(sprite, 40, 30);
    struct Probe {
        int x, y;  // image rows from the top
        Color4B expected;
    };
    // Probes sit on both sides of the patch borders. Corners stay 4 pixels, so at 40 x 30 the
    // right ones start at column 36 and the bottom ones at row 26.
    const Probe probes[] = {
        {0, 0, kRed},      {3, 3, kRed},      {4, 3, kGrey},    {3, 4, kGrey},    {36, 3, kGreen},
        {39, 0, kGreen},   {35, 3, kGrey},    {0, 29, kBlue},   {3, 26, kBlue},   {3, 25, kGrey},
        {36, 26, kYellow}, {39, 29, kYellow}, {20, 1, kGrey},   {1, 15, kGrey},   {38, 15, kGrey},
        {20, 28, kGrey},   {4, 4, kWhite},    {20, 15, kWhite}, {35, 25, kWhite},
    };
    for (const Probe& p : probes) EXPECT_TRUE(pixelNear(image, p.x, p.y, p.expected, 0));
}

TEST_F(Scale9SpriteTest, TooSmallSizeShrinksTheCornersTogether) {
    Scale9Sprite* sprite = nine();
    ASSERT_NE(sprite, nullptr);
    sprite->setPreferredSize(Size(6, 6));
    // Two 4 pixel corners need 8 but get 6, so each shrinks to 3 and nothing is left between them.
    EXPECT_EQ(sprite->getQuadCount(), 4u);  // edges and centre vanish
    Image image = render(sprite, 6, 6);
    EXPECT_TRUE(pixelNear(image, 0, 0, kRed, 0));
    EXPECT_TRUE(pixelNear(image, 5, 0, kGreen, 0));
    EXPECT_TRUE(pixelNear(image, 0, 5, kBlue, 0));
    EXPECT_TRUE(pixelNear(image, 5, 5, kYellow, 0));
}

TEST_F(Scale9SpriteTest, InsetsAreKeptInsideThePicture) {
    Scale9Sprite* sprite = Scale9Sprite::create(Rect(2, 3, 100, 100), TOBBLE_TEST_FIXTURES "/nodes/nine.png");
    ASSERT_NE(sprite, nullptr);
    // Clipped to the 12 x 12 picture: 12 - 2 = 10 wide, 12 - 3 = 9 high.
    EXPECT_EQ(sprite->getCapInsets(), Rect(2, 3, 10, 9));
    EXPECT_EQ(sprite->getOriginalSize(), Size(12, 12));
    sprite->setCapInsets(Rect(-5, 20, 1, 1));
    // The origin is clamped first, x from -5 to 0 and y from 20 to 12, which leaves no height.
    EXPECT_EQ(sprite->getCapInsets(), Rect(0, 12, 1, 0));
    sprite->setPreferredSize(Size(30, 30));
    EXPECT_LE(sprite->getQuadCount(), 9u);
    EXPECT_EQ(Scale9Sprite::create("no/such/picture.png"), nullptr);
}

}  // namespace
}  // namespace stage::test
