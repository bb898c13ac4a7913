#include <gtest/gtest.h>

#include <utility>

#include "GUI/Image.h"
#include "Layer.h"
#include "ShellFixture.h"
#include "render/GLContext.h"
#include "render/GLProgram.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "support/GLTestContext.h"

namespace shelltest {
namespace {

// The shell with a GL context and a renderer, as on a phone.
class ShellGraphicsTest : public ShellFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage::test::GLTestContext::ensure()) << stage::test::GLTestContext::lastError();
        ShellFixture::SetUp();
        renderer = std::make_unique<stage::Renderer>();
        ASSERT_TRUE(launch(stage::Size(480, 800), renderer.get()));
    }
    void TearDown() override {
        ShellFixture::TearDown();
        renderer.reset();
    }

    // A 40 x 40 red square at (x, 0) on the top layer (nothing else is there)
    // drawn with the program under `key`.
    stage::Sprite* addSquare(float x, const char* key) {
        stage::Image picture;
        picture.initWithColor(1, 1, 255, 0, 0, 255);
        stage::Sprite* square = stage::Sprite::createWithTexture(stage::Texture2D::createWithImage(std::move(picture)));
        square->setAnchorPoint(stage::Point(0, 0));
        square->setPosition(x, 0);
        square->setScale(40);
        square->setShaderProgram(stage::ShaderCache::getInstance()->getProgram(key));
        layerMgr->getLayerByIndex(6)->addChild(square);
        return square;
    }

    // The saved screenshot, read back (rows from the top).
    stage::Image screenshot() {
        stage::Image shot;
        EXPECT_TRUE(game->takeScreenshot());
        EXPECT_TRUE(shot.initWithFile((folder / GameClient::kScreenshotFile).string()));
        return shot;
    }

    std::unique_ptr<stage::Renderer> renderer;
};

::testing::AssertionResult pixelNear(const stage::Image& image, int x, int y, stage::Color4B expected) {
    stage::Color4B got = image.getPixel(x, y);
    if (stage::test::colorDistance(got, expected) <= 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << " " << int(got.g)
                                         << " " << int(got.b) << " " << int(got.a);
}

TEST_F(ShellGraphicsTest, ProgramsLinkWhenFirstDrawnAndImagesFindThemAfterAReturnToTheForeground) {
    // Registered at start; none is linked until something draws with it.
    const char* const keys[] = {Image::kShaderGray, Image::kShaderNormal, Image::kShaderLighter};
    for (const char* key : keys) {
        stage::GLProgram* program = stage::ShaderCache::getInstance()->getProgram(key);
        ASSERT_NE(program, nullptr) << key;
        EXPECT_FALSE(program->isBuilt()) << key;
    }
    // Switched to grey before the app leaves; the context is lost while away.
    addSquare(0, Image::kShaderGray);
    platform->step(1);
    EXPECT_TRUE(stage::ShaderCache::getInstance()->getProgram(Image::kShaderGray)->isBuilt());
    EXPECT_FALSE(stage::ShaderCache::getInstance()->getProgram(Image::kShaderLighter)->isBuilt());
    platform->enterBackground();
    platform->step(1);
    stage::GLContext::getInstance()->simulateContextLoss();
    platform->enterForeground();
    platform->step(1);
    for (const char* key : keys) ASSERT_NE(stage::ShaderCache::getInstance()->getProgram(key), nullptr) << key;

    // Switched after the return, by key.
    addSquare(40, Image::kShaderLighter);
    addSquare(80, Image::kShaderNormal);
    stage::Image shot = screenshot();
    ASSERT_EQ(shot.getWidth(), 480);
    ASSERT_EQ(shot.getHeight(), 800);
    EXPECT_TRUE(pixelNear(shot, 20, 780, stage::Color4B{76, 76, 76, 255}));   // luma of red
    EXPECT_TRUE(pixelNear(shot, 60, 780, stage::Color4B{255, 89, 89, 255}));  // lifted 35 % to white
    EXPECT_TRUE(pixelNear(shot, 100, 780, stage::Color4B{255, 0, 0, 255}));   // as it is
    // Those drawn by key since the return have linked.
    for (const char* key : {Image::kShaderLighter, Image::kShaderNormal})
        EXPECT_TRUE(stage::ShaderCache::getInstance()->getProgram(key)->isBuilt()) << key;
}

TEST_F(ShellGraphicsTest, ScreenshotShowsHigherLayersOverLowerOnes) {
    // The toast's layer is filled first, the screen's afterwards: the index decides.
    layerMgr->getLayerByIndex(5)->addChild(stage::LayerColor::create(stage::Color4B{0, 0, 255, 255}, 100, 100));
    layerMgr->getLayerByIndex(2)->addChild(stage::LayerColor::create(stage::Color4B{255, 0, 0, 255}, 200, 200));
    platform->step(1);
    stage::Image shot = screenshot();
    EXPECT_TRUE(pixelNear(shot, 50, 750, stage::Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(pixelNear(shot, 150, 750, stage::Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(std::filesystem::exists(folder / "qorvandel.png"));
}

// On an upright screen the share picture covers the window to its last pixel
// row and column, also where a design unit is not a whole number of pixels.
TEST_F(ShellGraphicsTest, ScreenshotIsTheWholeUprightWindow) {
    const int frames[][2] = {{480, 800}, {1170, 2532}, {1080, 2340}, {720, 1280}, {1284, 2778}, {750, 1334}};
    shutDown();
    for (const auto& frame : frames) {
        ASSERT_TRUE(launch(stage::Size(float(frame[0]), float(frame[1])), renderer.get()));
        const stage::Image shot = screenshot();
        EXPECT_EQ(shot.getWidth(), frame[0]) << frame[0] << " x " << frame[1];
        EXPECT_EQ(shot.getHeight(), frame[1]) << frame[0] << " x " << frame[1];
        shutDown();
    }
    ASSERT_TRUE(launch(stage::Size(480, 800), renderer.get()));
}

}  // namespace
}  // namespace shelltest
