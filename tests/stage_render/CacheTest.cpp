#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "RenderFixture.h"
#include "render/TextureCache.h"
#include "run/Scheduler.h"
#include "scene/LayerColor.h"
#include "scene/Scale9Sprite.h"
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
        folder = std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "_stage_render_cache");
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        RenderFixture::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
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
    // Where only the dense variant is there, it serves a plain window too.
    writePng("lone@2x.png", 4, 2, std::vector<Color4B>(8, kBlue));
    director->setFrameSize(Size(480, 800));
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kFixedWidth);
    Texture2D* lone = cache->addImage((folder / "lone.png").string());
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->getContentScale(), 2);
    EXPECT_EQ(lone->getContentSize().width, 2);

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

// An atlas and its variant at twice the density: frames keep their size in design
// units on either window, and the dense window samples the dense page.
TEST_F(CacheTest, AtlasFramesKeepTheirDesignSizeAtEitherDensity) {
    // The frames' places on a page: `swapped` puts "right" first.
    auto atlas = [](int scale, bool swapped) {
        auto rect = [scale](int x) {
            return "{{" + std::to_string(x * scale) + ",0},{" + std::to_string(2 * scale) + "," +
                   std::to_string(2 * scale) + "}}";
        };
        return std::string(R"(<plist version="1.0"><dict><key>frames</key><dict>
  <key>left.png</key><dict><key>frame</key><string>)") +
               rect(swapped ? 2 : 0) + R"(</string></dict>
  <key>right.png</key><dict><key>frame</key><string>)" +
               rect(swapped ? 0 : 2) + R"(</string><key>offset</key><string>{)" + std::to_string(scale) +
               R"(,0}</string><key>sourceSize</key><string>{)" + std::to_string(4 * scale) + "," +
               std::to_string(2 * scale) + R"(}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{)" +
               std::to_string(4 * scale) + "," + std::to_string(2 * scale) +
               R"(}</string><key>textureFileName</key><string>page.png</string></dict></dict></plist>)";
    };
    // Plain page: red | green. Dense page: blue "left" and white "right", twice the
    // pixels, laid out the other way round when it has an atlas of its own.
    writePng("page.png", 4, 2, {kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen});
    std::ofstream(folder / "page.plist") << atlas(1, false);
    const std::string densePlist = (folder / "page@2x.plist").string();
    auto writeDensePage = [&](bool swapped) {
        std::vector<Color4B> dense(32);
        for (int i = 0; i < 32; ++i) dense[size_t(i)] = (i % 8 < 4) != swapped ? kBlue : kWhite;
        writePng("page@2x.png", 8, 4, dense);
        std::filesystem::remove(densePlist);
        if (swapped) std::ofstream(densePlist) << atlas(2, true);
    };

    struct Case {
        const char* name;
        float window;     // pixels per design unit
        bool densePlist;  // page@2x.plist beside page.plist
        bool plainPage;   // page.png there (else only the dense page)
        float scale;      // the page drawn: 1 plain, 2 dense
        Color4B left, right;
    };
    const Case cases[] = {
        {"plain window", 1, true, true, 1, kRed, kGreen},
        {"dense window, dense atlas", 2, true, true, 2, kBlue, kWhite},
        {"dense window, plain atlas only", 2, false, true, 2, kBlue, kWhite},
        {"plain window, only the dense page", 1, true, false, 2, kBlue, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeDensePage(c.densePlist);
        if (c.plainPage) {
            writePng("page.png", 4, 2, {kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen});
        } else {
            std::filesystem::remove(folder / "page.png");
        }
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        frames->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        Director* director = Director::getInstance();
        director->setFrameSize(Size(480 * c.window, 800 * c.window));
        director->setDesignResolutionSize(480, 800, ResolutionPolicy::kFixedWidth);
        ASSERT_TRUE(frames->addSpriteFramesWithFile((folder / "page.plist").string()));
        SpriteFrame* right = frames->getSpriteFrameByName("right.png");
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->getTexture()->getContentScale(), c.scale);
        EXPECT_EQ(right->getRect(), Rect(c.densePlist && c.scale == 2 ? 0 : 2, 0, 2, 2));
        EXPECT_EQ(right->getOffset(), Point(1, 0));
        EXPECT_EQ(right->getOriginalSize(), Size(4, 2));

        director->reset();  // draw one pixel per unit
        Node* root = Node::create();
        for (const char* name : {"left.png", "right.png"}) {
            Sprite* sprite = Sprite::createWithSpriteFrameName(name);
            ASSERT_NE(sprite, nullptr);
            sprite->setAnchorPoint(Point(0, 0));
            sprite->setScale(4);
            sprite->setPositionY(std::string(name) == "left.png" ? 0 : 8);
            root->addChild(sprite);
        }
        // left fills (0..8, 0..8); right's picture sits in the right half of its 16 x 8 box.
        const Image image = render(root, 16, 16);
        EXPECT_TRUE(pixelNear(image, 4, 12, c.left));
        EXPECT_TRUE(pixelNear(image, 12, 4, c.right));
        EXPECT_TRUE(pixelNear(image, 4, 4, Color4B{0, 0, 0, 255}));
    }
}

// A file name the frame cache knows is cut from the page: a nine-slice of a
// frame, and a colour layer filled through a solid frame, batch with the page's
// sprites and look as they do on their own.
TEST_F(CacheTest, PicturesOnAPageDrawInOneCallAsTheyDoAlone) {
    // 4 x 2 page: a 2 x 2 solid white block, then a 2 x 2 red-and-blue picture.
    const std::string picture = writePng("bar.png", 2, 2, {kRed, kBlue, kRed, kBlue});
    Texture2D* page = makeTexture(4, 2, {kWhite, kWhite, kRed, kBlue, kWhite, kWhite, kRed, kBlue});
    // Nearest texels: the generator's pages repeat each picture's edges so that
    // filtering matches a picture of its own; this small page has no room for that.
    page->setAliasTexParameters();
    TextureCache::getInstance()->addImage(picture)->setAliasTexParameters();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFrame(SpriteFrame::createWithTexture(page, Rect(0, 0, 2, 2)), "solid");
    auto make = [&](bool onPage) {
        Node* root = Node::create();
        if (onPage) {
            frames->addSpriteFrame(SpriteFrame::createWithTexture(page, Rect(2, 0, 2, 2)), picture);
        } else {
            frames->removeSpriteFrameByName(picture);
        }
        LayerColor* fog = LayerColor::create(Color4B{0, 200, 0, 128}, 16, 16);
        if (onPage) fog->setFillFrame(frames->getSpriteFrameByName("solid"));
        root->addChild(fog);
        Scale9Sprite* bar = Scale9Sprite::create(picture);
        EXPECT_NE(bar, nullptr);
        if (!bar) return root;
        EXPECT_EQ(bar->getTexture() == page, onPage);
        EXPECT_EQ(bar->getOriginalSize(), Size(2, 2));
        bar->setAnchorPoint(Point(0, 0));
        bar->setPreferredSize(Size(8, 4));
        bar->setPosition(4, 6);
        root->addChild(bar);
        return root;
    };
    Node* alone = make(false);
    const Image expected = render(alone, 16, 16);
    Node* onPage = make(true);
    renderer->resetCounters();
    const Image got = render(onPage, 16, 16);
    EXPECT_EQ(renderer->getCounters().drawCalls, 1);
    int worst = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            worst = std::max(worst, colorDistance(got.getPixel(x, y), expected.getPixel(x, y)));
    EXPECT_LE(worst, 2);
    // The fog's colour over the black clear, and both halves of the bar.
    EXPECT_TRUE(pixelNear(got, 1, 1, Color4B{0, 100, 0, 255}, 3));
    EXPECT_TRUE(pixelNear(got, 5, 8, kRed, 3));
    EXPECT_TRUE(pixelNear(got, 10, 8, kBlue, 3));

    // Without a fill frame the layer goes back to the plain-colour program.
    LayerColor* plain = LayerColor::create(Color4B{1, 2, 3, 4});
    plain->setFillFrame(frames->getSpriteFrameByName("solid"));
    plain->setFillFrame(nullptr);
    EXPECT_EQ(plain->getFillTexture(), nullptr);
}

}  // namespace
}  // namespace stage::test
