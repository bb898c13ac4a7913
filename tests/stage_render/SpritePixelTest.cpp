#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

namespace stage::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

using SpritePixelTest = RenderFixture;

TEST_F(SpritePixelTest, TintAndOpacityGoIntoVertexColours) {
    // With white texels the result of the multiplication is the tint itself.
    Texture2D* white = makeTexture(4, 4, std::vector<Color4B>(16, kWhite));
    Sprite* sprite = Sprite::createWithTexture(white);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setScale(4);  // 16 x 16 of the 16 x 16 target
    sprite->setColor(Color3B{255, 128, 0});
    Image full = render(sprite, 16, 16);
    EXPECT_TRUE(pixelNear(full, 8, 8, Color4B{255, 128, 0, 255}));

    sprite->setOpacity(128);  // over opaque black: colour * 128/255
    Image half = render(sprite, 16, 16);
    // Green takes both factors: 128 * 128 / 255 is about 64.
    EXPECT_TRUE(pixelNear(half, 8, 8, Color4B{128, 64, 0, 255}));

    sprite->setVisible(false);
    EXPECT_TRUE(pixelNear(render(sprite, 16, 16), 8, 8, kBlack, 0));
}

// A picture whose sides are not powers of two lies in the corner of padded
// storage; drawn large with filtering it shows whole, its edges as a clamped
// texture's would be, with nothing of the padding.
TEST_F(SpritePixelTest, PictureWithOtherSidesDrawsWholeAndToItsEdges) {
    // 3 x 3 in columns: red, green, blue.
    Texture2D* picture = makeTexture(3, 3, {kRed, kGreen, kBlue, kRed, kGreen, kBlue, kRed, kGreen, kBlue});
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setScale(8);  // 24 x 24 of the 24 x 24 target
    Image filtered = render(sprite, 24, 24);
    EXPECT_EQ(picture->getTexCoordScale().width, 0.75f);
    EXPECT_EQ(picture->getTexCoordScale().height, 0.75f);
    for (int y : {0, 12, 23}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(pixelNear(filtered, 0, y, kRed));
        EXPECT_TRUE(pixelNear(filtered, 23, y, kBlue));  // the last column: the edge, not the padding
    }
    EXPECT_TRUE(pixelNear(filtered, 12, 23, Color4B{0, 239, 16, 255}));  // the last row, as the one above it
    // Unfiltered, each column is a third of the sprite.
    picture->setAliasTexParameters();
    Image sharp = render(sprite, 24, 24);
    for (int x : {1, 7, 9, 15, 17, 22})
        EXPECT_TRUE(pixelNear(sharp, x, 12, x < 8 ? kRed : x < 16 ? kGreen : kBlue)) << x;

    // Sides that are powers of two, and a render target, keep their storage.
    Texture2D* square = makeTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    render(Sprite::createWithTexture(square), 2, 2);
    EXPECT_EQ(square->getTexCoordScale().width, 1.0f);
    EXPECT_EQ(square->getTexCoordScale().height, 1.0f);
    Texture2D* target = Texture2D::createEmpty(3, 5);
    ASSERT_TRUE(target->prepare());
    EXPECT_EQ(target->getTexCoordScale().width, 1.0f);
    EXPECT_EQ(target->getTexCoordScale().height, 1.0f);
}

// A 2 x 2 texture: red green / blue white (top row first).
Texture2D* quadrants() { return RenderFixture::makeTexture(2, 2, {kRed, kGreen, kBlue, kWhite}); }

TEST_F(SpritePixelTest, FlipsMirrorThePicture) {
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    Texture2D* texture = quadrants();
    // Exact comparison needs nearest sampling. Each texel covers 8 pixels, and pixel 4 has its
    // centre at 4.5, slightly off the texel's middle at 4, so linear filtering would mix in a
    // little of the neighbour.
    texture->setAliasTexParameters();
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setScale(8);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        Image image = render(sprite, 16, 16);
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        // Image rows run from the top.
        EXPECT_TRUE(pixelNear(image, 4, 4, c.topLeft, 0));
        EXPECT_TRUE(pixelNear(image, 12, 4, c.topRight, 0));
        EXPECT_TRUE(pixelNear(image, 4, 12, c.bottomLeft, 0));
        EXPECT_TRUE(pixelNear(image, 12, 12, c.bottomRight, 0));
    }
}

// Both sprites must look the same on screen: one reads the picture upright, the other has to undo
// the stored turn. Turning red green / blue white clockwise makes its left column, read upwards,
// the new top row: blue red / white green, which is what the right half holds.
TEST_F(SpritePixelTest, TextureRectAndRotatedAtlasFrame) {
    // 4 x 2 atlas: left half is the 2 x 2 quadrant picture, right half holds
    // the same picture turned clockwise (as atlas packers store it).
    Texture2D* atlas = makeTexture(4, 2,
                                   {kRed, kGreen, kBlue, kRed,  //
                                    kBlue, kWhite, kWhite, kGreen});
    atlas->setAliasTexParameters();
    Sprite* plain = Sprite::createWithTexture(atlas, Rect(0, 0, 2, 2));
    SpriteFrame* frame = SpriteFrame::createWithTexture(atlas, Rect(2, 0, 2, 2), true, Point(), Size(2, 2));
    Sprite* rotated = Sprite::createWithSpriteFrame(frame);
    for (Sprite* sprite : {plain, rotated}) {
        ASSERT_NE(sprite, nullptr);
        // The size reported is that of the upright picture, so layout code need not know how the
        // atlas stores it.
        EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setScale(8);
        Image image = render(sprite, 16, 16);
        EXPECT_TRUE(pixelNear(image, 4, 4, kRed, 0));
        EXPECT_TRUE(pixelNear(image, 12, 4, kGreen, 0));
        EXPECT_TRUE(pixelNear(image, 4, 12, kBlue, 0));
        EXPECT_TRUE(pixelNear(image, 12, 12, kWhite, 0));
    }
    EXPECT_TRUE(rotated->isFrameDisplayed(frame));
}

TEST_F(SpritePixelTest, TrimOffsetPlacesTheRectangleInTheUntrimmedBox) {
    // A 2 x 2 red rectangle trimmed from an 8 x 8 picture, offset right and up by 2.
    Texture2D* red = makeTexture(2, 2, std::vector<Color4B>(4, kRed));
    // The offset is measured between centres: (4, 4) + (2, 2) = (6, 6), and half the 2 x 2 size on
    // either side gives 5 to 7.
    SpriteFrame* frame = SpriteFrame::createWithTexture(red, Rect(0, 0, 2, 2), false, Point(2, 2), Size(8, 8));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(Point(0, 0));
    // The sprite reports the untrimmed size, so swapping trimmed frames does not shift or resize
    // it.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    Image image = render(sprite, 8, 8);
    // Centre of the box is (4, 4); the rectangle covers x 5..7, y 5..7 (y up), rows 1..3 from the top.
    EXPECT_TRUE(pixelNear(image, 5, 1, kRed, 0));
    // Image row 4 is y = 3, just left of and below the rectangle. Red here would mean that the
    // offset was ignored or the picture was stretched over the whole box.
    EXPECT_TRUE(pixelNear(image, 4, 4, kBlack, 0));
}

TEST_F(SpritePixelTest, ZOrderAndTransparency) {
    Texture2D* red = makeTexture(1, 1, {kRed});
    // Given with straight alpha; makeTexture premultiplies it to (0, 0, 128, 128).
    Texture2D* halfBlue = makeTexture(1, 1, {Color4B{0, 0, 255, 128}});
    Node* root = Node::create();
    Sprite* bottom = Sprite::createWithTexture(red);
    Sprite* top = Sprite::createWithTexture(halfBlue);
    for (Sprite* s : {bottom, top}) {
        s->setAnchorPoint(Point(0, 0));
        s->setScale(8);
    }
    // The upper sprite is added first, so order of insertion alone would draw the opaque red last
    // and give (255, 0, 0). The z values have to decide.
    root->addChild(top, 1);
    root->addChild(bottom, 0);
    Image image = render(root, 8, 8);
    // Half blue over red, premultiplied: (255 * 127/255, 0, 128).
    EXPECT_TRUE(pixelNear(image, 4, 4, Color4B{127, 0, 128, 255}));
}

}  // namespace
}  // namespace stage::test
