/*
 * Draws one scene before and after the GL context is dropped and demands identical pixels, then
 * sends a render target through a PNG file and compares what comes back. The scene mixes a picture
 * from disk, a custom shader program and a render target painted once, since each of these has to
 * be restored in its own way. Both tests write into a scratch folder that the fixture creates
 * before the test and removes after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "RenderFixture.h"
#include "io/FileUtils.h"
#include "render/GLContext.h"
#include "render/GLProgram.h"
#include "render/TextureCache.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

namespace stage::test {
namespace {

const char* const kTintVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying vec2 v_texCoord;
void main() { gl_Position = u_mvpMatrix * a_position; v_texCoord = a_texCoord; }
)";
// The texel is multiplied by u_tint, so over a white texture the drawn colour is the tint itself.
const char* const kTintFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
uniform vec4 u_tint;
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * u_tint; }
)";

class ContextLossTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "_stage_render_loss");
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        RenderFixture::TearDown();
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

TEST_F(ContextLossTest, TheSameFrameDrawsTheSamePixelsAfterALoss) {
    // A picture file (its pixels are dropped after upload and decoded again).
    Image picture;
    std::vector<Color4B> pixels;
    for (int i = 0; i < 16; ++i) pixels.push_back(Color4B{uint8_t(i * 16), uint8_t(255 - i * 16), 90, 255});
    ASSERT_TRUE(picture.initWithPixels(reinterpret_cast<const uint8_t*>(pixels.data()), 4, 4, false));
    std::string file = (folder / "loss.png").string();
    ASSERT_TRUE(picture.saveToPNG(file));
    // Drops an entry that an earlier run in this process may have left under the same path, so
    // that addImage has to read the file just written.
    TextureCache::getInstance()->removeTextureForKey(file);
    Texture2D* fromFile = TextureCache::getInstance()->addImage(file);
    ASSERT_NE(fromFile, nullptr);

    GLProgram* tint = GLProgram::createWithSources(kTintVertex, kTintFragment);
    ASSERT_TRUE(tint->build()) << tint->getLog();
    // Set once and not again after the loss, so the later frames match only if the rebuilt program
    // gets its uniform values back.
    tint->setUniform4f(tint->getUniformLocation("u_tint"), 1, 0.5f, 1, 1);

    // A render target drawn once, before the loss, and shown afterwards.
    RenderTexture* painted = RenderTexture::create(8, 8);
    painted->beginWithClear(*renderer, Color4F{0, 0.25f, 1, 1});
    painted->end(*renderer);

    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B{40, 40, 40, 255}, 32, 32));
    Sprite* a = Sprite::createWithTexture(fromFile);
    a->setAnchorPoint(Point(0, 0));
    a->setScale(4);
    root->addChild(a);
    Sprite* b = Sprite::createWithTexture(makeTexture(1, 1, {Color4B{255, 255, 255, 255}}));
    b->setShaderProgram(tint);
    b->setAnchorPoint(Point(0, 0));
    b->setPosition(16, 0);
    b->setScale(8);
    root->addChild(b);
    painted->setPosition(20, 24);
    root->addChild(painted);

    Image before = render(root, 32, 32);
    // Nodes are placed from the bottom up, while image rows count from the top: the sprite covers
    // y 0 to 8, and row 28 of 32 is y 3. White times the tint gives 255, 128, 255; the target's
    // clear colour gives 0.25 * 255, rounded to 64.
    ASSERT_TRUE(pixelNear(before, 20, 28, Color4B{255, 128, 255, 255}));  // the tinted sprite
    ASSERT_TRUE(pixelNear(before, 20, 4, Color4B{0, 64, 255, 255}));      // the render target
    EXPECT_TRUE(fromFile->getImage().isEmpty());

    GLContext::getInstance()->simulateContextLoss();
    EXPECT_EQ(fromFile->getName(), 0u);
    EXPECT_FALSE(tint->isBuilt());

    // Nothing is rebuilt by hand here: drawing itself has to restore what the loss took.
    Image after = render(root, 32, 32);
    std::string why;
    EXPECT_TRUE(imagesClose(before, after, 0, &why)) << why;

    // Eager rebuild (the way back from the background) leaves everything usable.
    GLContext::getInstance()->simulateContextLoss();
    EXPECT_TRUE(GLContext::getInstance()->rebuildAll());
    // Checked before the next draw, which could otherwise restore the texture itself and hide a
    // rebuild that did nothing.
    EXPECT_NE(fromFile->getName(), 0u);
    EXPECT_TRUE(tint->isBuilt());
    EXPECT_TRUE(imagesClose(before, render(root, 32, 32), 0, &why)) << why;
    TextureCache::getInstance()->removeTextureForKey(file);
}

TEST_F(ContextLossTest, SavedPngReloadsToTheSamePixels) {
    FileUtils::getInstance()->setWritablePath(folder.string() + "/");
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B{200, 100, 50, 255}, 16, 8));
    root->addChild(LayerColor::create(Color4B{0, 0, 255, 128}, 8, 16));
    RenderTexture* target = RenderTexture::create(16, 16);
    target->beginWithClear(*renderer, Color4F{0, 0, 0, 0});
    root->visit(*renderer, AffineTransform::identity());
    target->end(*renderer);
    Image shown = target->readPixels(*renderer);
    ASSERT_TRUE(target->saveToFile(*renderer, "shot"));
    EXPECT_FALSE(target->saveToFile(*renderer, "../escape"));
    Image reloaded;
    ASSERT_TRUE(reloaded.initWithFile(RenderTexture::pathForSaving("shot")));
    std::string why;
    // Straight alpha in the file, premultiplied in memory: one step of rounding.
    EXPECT_TRUE(imagesClose(shown, reloaded, 1, &why)) << why;
    // The wide layer fills the lower 8 rows and the tall one the left 8 columns, so column 12
    // shows the plain first colour at row 12 and nothing at row 4.
    EXPECT_TRUE(pixelNear(reloaded, 12, 12, Color4B{200, 100, 50, 255}, 0));  // opaque is exact
    EXPECT_TRUE(pixelNear(reloaded, 12, 4, Color4B{0, 0, 0, 0}, 0));
}

}  // namespace
}  // namespace stage::test
