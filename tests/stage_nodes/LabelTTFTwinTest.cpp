// A TrueType label with a bitmap twin of its face draws the texts the twin
// writes from the twin's glyphs, looking as the face rendered does, and renders
// the others itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "render/Image.h"
#include "scene/LabelTTF.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
#include "stage_render/RenderFixture.h"
#include "support/LogLines.h"

namespace stage::test {
namespace {

const std::string kTwin = TOBBLE_ASSET_DIR "/fonts/toast/20.fnt";
const std::string kTwinPage = TOBBLE_ASSET_DIR "/fonts/toast/20_0.png";
constexpr int kTwinPixels = 20;
constexpr int kW = 480, kH = 40;

// Where a picture's text shows (pixels brighter than half) and how much light it leaves.
struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    long total = 0;
};
Ink inkOf(const Image& image) {
    Ink ink;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            const int g = image.getPixel(x, y).g;
            ink.total += g;
            if (g < 128) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class LabelTTFTwinTest : public RenderFixture {
protected:
    Image draw(LabelTTF* label) {
        label->setPosition(kW / 2.0f, kH / 2.0f);
        Image image = render(label, kW, kH);
        if (const char* folder = std::getenv("STAGE_SAVE_PICTURES"))
            image.saveToPNG(std::string(folder) + "/twin_" + std::to_string(saved++) + ".png");
        return image;
    }
    int saved = 0;
};

TEST_F(LabelTTFTwinTest, TheTwinDrawsTheTextAsTheFaceRendersIt) {
    for (const char* text : {"Tap screen to move the ball", "Ketuk layar untuk menggerakkan bola"}) {
        SCOPED_TRACE(text);
        LabelTTF* rendered = LabelTTF::create(text, "Arial", 20);
        LabelTTF* twinned = LabelTTF::create(text, "Arial", 20);
        ASSERT_TRUE(rendered && twinned);
        ASSERT_TRUE(twinned->setBitmapTwin(kTwin, kTwinPixels));
        ASSERT_TRUE(twinned->isDrawnFromTwin());
        EXPECT_FALSE(rendered->isDrawnFromTwin());
        // Measured by the face, whichever way it draws.
        EXPECT_EQ(twinned->getContentSize(), rendered->getContentSize());
        // The same letters in the same place: hinting moves an edge by a pixel at most.
        const Ink a = inkOf(draw(rendered)), b = inkOf(draw(twinned));
        EXPECT_NEAR(b.left, a.left, 1);
        EXPECT_NEAR(b.right, a.right, 1);
        EXPECT_NEAR(b.top, a.top, 1);
        EXPECT_NEAR(b.bottom, a.bottom, 1);
        EXPECT_NEAR(double(b.total), double(a.total), 0.03 * double(a.total));
    }
}

TEST_F(LabelTTFTwinTest, EveryVietnameseLetterOfTheGameIsInTheTwin) {
    // The Vietnamese tap hint: stacked marks (ạ, ể, ả, ậ) and the horned vowels.
    LabelTTF* label = LabelTTF::create("Chạm màn hình để bóng nảy lên, ư ơ Đ ậ", "Arial", 20);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->setBitmapTwin(kTwin, kTwinPixels));
    EXPECT_TRUE(label->isDrawnFromTwin());
    EXPECT_GT(label->getContentSize().width, 200);
    // Measured as the twin lays it out, never by a fallback face of other widths.
    EXPECT_NEAR(label->getContentSize().width, label->getBitmapTwin()->getContentSize().width, 1);
    EXPECT_EQ(label->getBitmapTwin()->getGlyphCount(), 28u);  // every letter but the spaces
}

TEST_F(LabelTTFTwinTest, TextsTheTwinCannotWriteAreRenderedAndScaleFollowsTheFontSize) {
    LabelTTF* label = LabelTTF::create("abc", "Arial", 30);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->setBitmapTwin(kTwin, kTwinPixels));
    ASSERT_TRUE(label->isDrawnFromTwin());
    // At 30 points, half as large again as the twin's 20 pixels.
    const float twinWidth = label->getBitmapTwin()->getContentSize().width;
    EXPECT_NEAR(label->getContentSize().width, twinWidth * 1.5f, 2);

    label->setString("\xE4\xBD\xA0\xE5\xA5\xBD");  // letters no game text writes
    EXPECT_FALSE(label->isDrawnFromTwin());
    EXPECT_NE(label->getTexture(), nullptr);
    label->setString("");
    EXPECT_FALSE(label->isDrawnFromTwin());
    label->setString("two\nlines");
    EXPECT_FALSE(label->isDrawnFromTwin());
    label->setString("back");
    EXPECT_TRUE(label->isDrawnFromTwin());
    EXPECT_EQ(label->getTexture(), nullptr);
    // A wrapping box is the face's business.
    label->setDimensions(Size(100, 0));
    EXPECT_FALSE(label->isDrawnFromTwin());

    LogLines log(LogLevel::kWarning);
    EXPECT_FALSE(label->setBitmapTwin("no/such.fnt", kTwinPixels));
    EXPECT_EQ(log.count("no bitmap twin"), 1);
}

TEST_F(LabelTTFTwinTest, TheTwinsGlyphsBatchWithTheAtlasItsPageIsOn) {
    // The twin's page at (x0, 0) of a picture twice as wide, a frame under the page's path.
    Image page;
    ASSERT_TRUE(page.initWithFile(kTwinPage));
    const int w = page.getWidth(), h = page.getHeight(), atlasW = 2 * w, x0 = w;
    std::vector<uint8_t> pixels(size_t(atlasW) * size_t(h) * 4, 0);
    for (int y = 0; y < h; ++y)
        std::copy_n(page.getData() + size_t(y) * size_t(w) * 4, size_t(w) * 4,
                    &pixels[(size_t(y) * size_t(atlasW) + size_t(x0)) * 4]);
    Image atlasImage;
    ASSERT_TRUE(atlasImage.initWithPixels(pixels.data(), atlasW, h, true));
    Texture2D* atlas = Texture2D::createWithImage(std::move(atlasImage));
    ASSERT_NE(atlas, nullptr);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(atlas, Rect(float(x0), 0, float(w), float(h))), kTwinPage);

    LabelTTF* label = LabelTTF::create("Tap screen", "Arial", 20);
    ASSERT_TRUE(label && label->setBitmapTwin(kTwin, kTwinPixels));
    EXPECT_EQ(label->getBitmapTwin()->getPageTexture(0), atlas);
    Sprite* before = Sprite::createWithTexture(atlas, Rect(0, 0, 8, 8));
    Sprite* after = Sprite::createWithTexture(atlas, Rect(0, 0, 8, 8));
    Node* row = Node::create();
    for (Node* n : {static_cast<Node*>(before), static_cast<Node*>(label), static_cast<Node*>(after)}) row->addChild(n);
    label->setPosition(kW / 2.0f, kH / 2.0f);
    RenderTexture* target = RenderTexture::create(kW, kH);
    target->beginWithClear(*renderer, Color4F{0, 0, 0, 1});
    renderer->resetCounters();
    row->visit(*renderer, AffineTransform::identity());
    target->end(*renderer);
    EXPECT_EQ(renderer->getCounters().drawCalls, 1);
    EXPECT_EQ(renderer->getCounters().quads, 2 + 9);  // the two sprites and the letters
    const Ink ink = inkOf(render(row, kW, kH));
    EXPECT_GT(ink.right - ink.left, 80) << "the glyphs show";
    SpriteFrameCache::getInstance()->removeSpriteFrameByName(kTwinPage);
}

}  // namespace
}  // namespace stage::test
