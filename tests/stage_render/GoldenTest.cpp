/*
 * Renders one fixed scene of a colour layer and transformed sprites to 32 x 32 pixels and compares
 * it with a PNG in the fixtures folder, allowing a small difference. In update mode the PNG is
 * written first and then read back for the same comparison.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "scene/DrawNode.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

namespace stage::test {
namespace {

using GoldenTest = RenderFixture;

// A small scene with rotation, scale, tint, opacity, filtering and primitives,
// against a picture made by this code once and checked in. STAGE_UPDATE_GOLDENS=1
// writes the picture anew.
TEST_F(GoldenTest, SmallSceneMatchesTheCheckedInPicture) {
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B{30, 40, 90, 255}, 32, 32));
    // Four different texels, one of them translucent, make filtering, blending and orientation
    // visible.
    Texture2D* texture = makeTexture(
        2, 2, {Color4B{255, 0, 0, 255}, Color4B{0, 255, 0, 255}, Color4B{0, 0, 255, 255}, Color4B{255, 255, 255, 128}});
    Sprite* spinning = Sprite::createWithTexture(texture);
    spinning->setPosition(12, 18);
    spinning->setScale(6);
    spinning->setRotation(30);
    spinning->setColor(Color3B{255, 220, 180});
    root->addChild(spinning);
    Sprite* faded = Sprite::createWithTexture(texture);
    faded->setPosition(24, 8);
    faded->setScaleX(5);
    faded->setScaleY(3);
    // The texture's left and right columns differ, so a lost flip changes the picture.
    faded->setFlipX(true);
    faded->setOpacity(160);
    root->addChild(faded, 1);
    DrawNode* draw = DrawNode::create();
    draw->drawLine(Point(0, 30.5f), Point(32, 26.5f), Color4F{1, 1, 0, 1});
    draw->drawDot(Point(26, 24), 4, Color4F{0, 1, 1, 0.75f});
    root->addChild(draw, -1);

    Image picture = render(root, 32, 32);
    const std::string golden = std::string(TOBBLE_TEST_FIXTURES) + "/render/scene.png";
    // Only the variable's presence counts, so a value of 0 also rewrites the picture.
    if (std::getenv("STAGE_UPDATE_GOLDENS")) {
        ASSERT_TRUE(picture.saveToPNG(golden));
    }
    Image expected;
    ASSERT_TRUE(expected.initWithFile(golden)) << golden;
    std::string why;
    // On a mismatch, why carries the explanation into the failure message.
    EXPECT_TRUE(imagesClose(picture, expected, 2, &why)) << why;
}

}  // namespace
}  // namespace stage::test
