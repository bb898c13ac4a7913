#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "RenderFixture.h"
#include "render/TextureCache.h"
#include "run/Scheduler.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

namespace stage::test {
namespace {

constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class CacheTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        folder = std::filesystem::path(::testing::TempDir()) / "stage_render_cache";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        RenderFixture::TearDown();
    }
    std::string writePng(const std::string& name, int w, int h, const std::vector<Color4B>& pixels) {
        Image image;
        EXPECT_TRUE(image.initWithPixels(reinterpret_cast<const uint8_t*>(pixels.data()), w, h, false));
        std::string path = (folder / name).string();
        EXPECT_TRUE(image.saveToPNG(path));
        return path;
    }
    std::filesystem::path folder;
};

TEST_F(CacheTest, SynchronousLoadsAreCachedByPath) {
    std::string path = writePng("sync.png", 2, 1, {kRed, kGreen});
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* first = cache->addImage(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->addImage(path), first);
    EXPECT_EQ(first->getPixelsWide(), 2);
    EXPECT_EQ(cache->addImage((folder / "missing.png").string()), nullptr);
    AutoreleasePool::current().drain();  // the creation's own reference
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->textureForKey(path), nullptr);
}

TEST_F(CacheTest, BackgroundLoadsAnswerOnTheMainThread) {
    std::string path = writePng("async.png", 1, 1, {kBlue});
    TextureCache* cache = TextureCache::getInstance();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<Texture2D*> answers;
    int offThread = 0;
    auto record = [&](Texture2D* texture) {
        if (std::this_thread::get_id() != mainThread) ++offThread;
        answers.push_back(texture);
    };
    cache->addImageAsync(path, record);
    cache->addImageAsync((folder / "missing.png").string(), record);
    EXPECT_TRUE(answers.empty());  // never from inside the call
    cache->waitForAsyncIdle();
    EXPECT_TRUE(answers.empty());  // decoded, but not answered until the main thread asks
    // The director's frame runs the completions.
    Director::getInstance()->mainLoop(1.0f / 60);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(offThread, 0);
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0], cache->textureForKey(path));
    EXPECT_EQ(answers[1], nullptr);
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);

    // Already cached: answered at the next pass with the same texture.
    cache->addImageAsync(path, record);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(cache->processAsyncCompletions(), 1);
    EXPECT_EQ(answers.back(), answers[0]);
}

// A picture with a variant at twice the density beside it: on a window of two
// pixels per design unit the variant's pixels are drawn, at the picture's size.
TEST_F(CacheTest, DenseVariantsKeepTheDesignSizeOnDenseWindows) {
    const std::string plain = writePng("dot.png", 2, 1, {kRed, kRed});
    writePng("dot@2x.png", 4, 2, std::vector<Color4B>(8, kBlue));
    const std::string alone = writePng("alone.png", 2, 1, {kGreen, kGreen});
    TextureCache* cache = TextureCache::getInstance();
    Director* director = Director::getInstance();
    director->setFrameSize(Size(480, 800));
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kFixedWidth);
    Texture2D* normal = cache->addImage(plain);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getPixelsWide(), 2);
    EXPECT_EQ(normal->getContentScale(), 1);
    cache->removeAllTextures();

    director->setFrameSize(Size(960, 1600));
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kFixedWidth);
    Texture2D* dense = cache->addImage(plain);
    ASSERT_NE(dense, nullptr);
    EXPECT_EQ(dense->getPixelsWide(), 4);
    EXPECT_EQ(dense->getContentScale(), 2);
    EXPECT_EQ(dense->getContentSize().width, 2);
    EXPECT_EQ(dense->getContentSize().height, 1);
    EXPECT_EQ(cache->addImage(plain), dense);  // cached under the picture's own name
    Texture2D* single = cache->addImage(alone);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getContentScale(), 1);

    // A sprite of it is the picture's size and samples the whole dense picture.
    director->reset();  // draw one pixel per unit
    Sprite* sprite = Sprite::createWithTexture(dense);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 2);
    EXPECT_EQ(sprite->getContentSize().height, 1);
    sprite->setAnchorPoint(Point(0, 0));
    const Image drawn = render(sprite, 2, 1);
    EXPECT_TRUE(pixelNear(drawn, 0, 0, kBlue));
    EXPECT_TRUE(pixelNear(drawn, 1, 0, kBlue));

    // Background loads choose the same way.
    cache->removeAllTextures();
    director->setFrameSize(Size(960, 1600));
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kFixedWidth);
    Texture2D* answered = nullptr;
    cache->addImageAsync(plain, [&](Texture2D* texture) { answered = texture; });
    cache->waitForAsyncIdle();
    cache->processAsyncCompletions();
    ASSERT_NE(answered, nullptr);
    EXPECT_EQ(answered->getContentScale(), 2);
    EXPECT_EQ(answered->getContentSize().width, 2);
}

TEST(DenseName, GoesBeforeTheExtension) {
    EXPECT_EQ(TextureCache::denseName("480_800/circle.png"), "480_800/circle@2x.png");
    EXPECT_EQ(TextureCache::denseName("bg.jpg"), "bg@2x.jpg");
    EXPECT_EQ(TextureCache::denseName("a.b/c"), "a.b/c@2x");
}

TEST_F(CacheTest, AtlasFramesFromAPropertyList) {
    // 4 x 2 atlas: "plain" is the left 2 x 2, "turned" the right 2 x 2 stored clockwise.
    writePng("atlas.png", 4, 2, {kRed, kGreen, kBlue, kRed, kBlue, kWhite, kWhite, kGreen});
    std::ofstream(folder / "atlas.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict>
      <key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{2,2}</string></dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{2,0},{2,2}}</string><key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{4,4}</string></dict>
    <key>broken.png</key><dict><key>frame</key><string>nonsense</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>
)";
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile((folder / "atlas.plist").string()));
    EXPECT_FALSE(frames->hasSpriteFrame("broken.png"));
    SpriteFrame* turned = frames->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRect(), Rect(2, 0, 2, 2));
    EXPECT_EQ(turned->getOffset(), Point(1, -1));
    EXPECT_EQ(turned->getOriginalSize(), Size(4, 4));
    EXPECT_EQ(frames->getSpriteFrameByName("nothing.png"), nullptr);

    for (const char* name : {"plain.png", "turned.png"}) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        ASSERT_NE(sprite, nullptr) << name;
        sprite->getTexture()->setAliasTexParameters();
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setScale(4);
        Image image = render(sprite, 16, 16);
        // "turned" sits at its offset inside a 4 x 4 box: origin (2, 0) in units → (8, 0) on screen.
        int x0 = std::string(name) == "plain.png" ? 0 : 8;
        int top = std::string(name) == "plain.png" ? 8 : 8;
        SCOPED_TRACE(name);
        EXPECT_TRUE(pixelNear(image, x0 + 2, top + 2, kRed, 0));
        EXPECT_TRUE(pixelNear(image, x0 + 6, top + 2, kGreen, 0));
        EXPECT_TRUE(pixelNear(image, x0 + 2, top + 6, kBlue, 0));
        EXPECT_TRUE(pixelNear(image, x0 + 6, top + 6, kWhite, 0));
    }
    EXPECT_FALSE(frames->addSpriteFramesWithFile((folder / "nothing.plist").string()));
}

}  // namespace
}  // namespace stage::test
