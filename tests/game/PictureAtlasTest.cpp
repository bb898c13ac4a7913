// The play screen's and the dialog's pictures come from one atlas page per
// density: each frame on the page is its picture file texel for texel, and the
// screens draw their pictures in a handful of calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Circle.h"
#include "GUI/BaseButton.h"
#include "GUI/CScaleSprite.h"
#include "GUI/Image.h"
#include "GUI/PictureAtlas.h"
#include "GUI/Toast.h"
#include "GUIDialog.h"
#include "PlayFixture.h"
#include "io/Base64.h"
#include "io/GeometryText.h"
#include "io/Inflate.h"
#include "io/PropertyList.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/LabelTTF.h"
#include "scene/LayerColor.h"
#include "support/GLTestContext.h"

namespace playtest {
namespace {

std::string assetPath(const std::string& rel) { return std::string(TOBBLE_ASSET_DIR) + "/" + rel; }

// The picture embedded in the particle file that names `file` as its texture.
bool embeddedParticlePicture(const std::string& file, stage::Image& out) {
    for (const auto& entry : std::filesystem::directory_iterator(assetPath("particles"))) {
        const stage::ValueMap emitter = stage::dictionaryFromFile(entry.path().string());
        if (stage::valueForKey(emitter, "textureFileName").asString() != file) continue;
        std::vector<uint8_t> packed, bytes;
        return stage::base64Decode(stage::valueForKey(emitter, "textureImageData").asString(), packed) &&
               stage::inflateBounded(packed.data(), packed.size(), 1 << 24, bytes) &&
               out.initWithData(bytes.data(), bytes.size());
    }
    return false;
}

TEST(PictureAtlasPages, EachFrameIsItsPictureWithItsEdgesRepeated) {
    for (const char* density : {"", "@2x"}) {
        SCOPED_TRACE(density[0] ? "dense page" : "plain page");
        const std::string base = std::string("480_800/pictures") + density;
        stage::Image page;
        ASSERT_TRUE(page.initWithFile(assetPath(base + ".png")));
        const stage::ValueMap atlas = stage::dictionaryFromFile(assetPath(base + ".plist"));
        const stage::Value& frames = stage::valueForKey(atlas, "frames");
        ASSERT_EQ(frames.getType(), stage::Value::Type::kMap);
        EXPECT_GE(frames.asValueMap().size(), 30u);
        for (const auto& [name, entry] : frames.asValueMap()) {
            SCOPED_TRACE(name);
            const stage::Rect r = stage::rectFromString(stage::valueForKey(entry.asValueMap(), "frame").asString());
            const int x0 = int(r.origin.x), y0 = int(r.origin.y), w = int(r.size.width), h = int(r.size.height);
            ASSERT_TRUE(x0 >= 2 && y0 >= 2 && x0 + w + 2 <= page.getWidth() && y0 + h + 2 <= page.getHeight());
            stage::Image picture;
            if (name == PictureAtlas::kSolidFrame) {
                ASSERT_TRUE(picture.initWithPixels(std::vector<uint8_t>(size_t(w * h * 4), 255).data(), w, h, false));
            } else if (name.rfind("particles/", 0) == 0) {
                ASSERT_TRUE(embeddedParticlePicture(name.substr(10), picture));
            } else if (name.rfind("fonts/", 0) == 0) {
                // Font pages have one density: both atlas pages hold them as they are.
                ASSERT_TRUE(picture.initWithFile(assetPath(name)));
            } else {
                const size_t dot = name.find_last_of('.');
                ASSERT_TRUE(picture.initWithFile(assetPath(name.substr(0, dot) + density + name.substr(dot))));
            }
            ASSERT_EQ(picture.getWidth(), w);
            ASSERT_EQ(picture.getHeight(), h);
            int worst = 0;
            // Inside, the picture; around it, two texels repeating its nearest edge texel.
            for (int y = -2; y < h + 2; ++y) {
                for (int x = -2; x < w + 2; ++x) {
                    const stage::Color4B want = picture.getPixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
                    worst = std::max(worst, stage::test::colorDistance(page.getPixel(x0 + x, y0 + y), want));
                }
            }
            EXPECT_EQ(worst, 0);
        }
    }
}

using PictureAtlasTest = DrawnPlayFixture;

TEST_F(PictureAtlasTest, ThePlayScreenAndTheDialogDrawTheirPicturesFromOnePage) {
    struct Case {
        stage::Size window;
        float density;
    };
    for (const Case& c : {Case{{480, 800}, 1}, Case{{960, 1600}, 2}}) {
        SCOPED_TRACE(std::to_string(int(c.window.width)) + "x" + std::to_string(int(c.window.height)));
        stage::TextureCache::getInstance()->removeAllTextures();
        launchToPlay(c.window, renderer.get());
        GUIGame* g = play();
        ASSERT_NE(g, nullptr);
        step(30);
        // The sky and the page (fog, moving layer, the HUD's glyphs, buttons, the
        // toast's plate and its text).
        ASSERT_NE(Toast::current(), nullptr);
        ASSERT_TRUE(Toast::current()->isVisible());
        EXPECT_EQ(renderer->getLastFrameCounters().drawCalls, 2);

        g->endGame();
        step(60);
        GUIDialog* dialog = screens()->guiDialog;
        ASSERT_TRUE(dialog && dialog->isShown());
        // The sky and the page: the run's end's particles, the dialog's pictures and
        // the toast, still up, come from it too.
        ASSERT_TRUE(Toast::current()->isVisible());
        EXPECT_EQ(renderer->getLastFrameCounters().drawCalls, 2);

        std::set<stage::Texture2D*> textures;
        for (const Image* picture : {g->ball, g->star, g->btnBack->image, g->btnSound->image, g->btnPause->image,
                                     static_cast<Circle*>(g->obstacles[0])->getRing(), dialog->getBgImage(),
                                     dialog->btnOk->image, dialog->btnCancel->image}) {
            ASSERT_TRUE(picture && picture->getSprite());
            textures.insert(picture->getSprite()->getTexture());
        }
        textures.insert(g->getFogLayer()->getFillTexture());
        // The HUD's score glyphs come from the same page.
        ASSERT_NE(g->lbScore, nullptr);
        textures.insert(g->lbScore->getPageTexture(0));
        textures.insert(dialog->getFogLayer()->getFillTexture());
        // The toast's letters too.
        ASSERT_TRUE(Toast::current()->getLabel()->isDrawnFromTwin());
        textures.insert(Toast::current()->getLabel()->getBitmapTwin()->getPageTexture(0));
        ASSERT_EQ(textures.size(), 1u);
        stage::Texture2D* page = *textures.begin();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getContentScale(), c.density);
        // The pictures keep their own sizes in design units.
        EXPECT_FLOAT_EQ(g->star->getSprite()->getContentSize().width, 44);
        EXPECT_FLOAT_EQ(g->btnBack->getWidth(), 56);
        EXPECT_FLOAT_EQ(dialog->getBgImage()->getSprite()->getContentSize().width, 420);
        shutDown();
    }
}

}  // namespace
}  // namespace playtest
