// A window with the pixels for it draws the play screen's pictures at twice the
// density, at the same size in design units, so the hit tests and the layout
// see the same game whatever the window.
#include <gtest/gtest.h>

#include <string>

#include "Circle.h"
#include "GUI/CScaleSprite.h"
#include "PlayFixture.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace playtest {
namespace {

using PictureDensityTest = PlayFixture;

TEST_F(PictureDensityTest, DenseWindowsDrawDensePicturesAtTheSameSize) {
    struct Case {
        stage::Size window;
        float density;  // texels per design unit of the pictures
    };
    const Case cases[] = {{{320, 480}, 1}, {{480, 800}, 1}, {{540, 960}, 1}, {{720, 1280}, 2}, {{1080, 1920}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.window.width)) + "x" +
                     std::to_string(static_cast<int>(c.window.height)));
        // The cache keeps a picture at the density of its first load.
        stage::TextureCache::getInstance()->removeAllTextures();
        launchToPlay(c.window, nullptr);
        GUIGame* g = play();
        const Image* pictures[] = {g->ball, g->star, g->backdrop, g->btnBack->image,
                                   static_cast<Circle*>(g->obstacles[0])->getRing()};
        for (const Image* picture : pictures) {
            stage::Texture2D* texture = picture->getSprite()->getTexture();
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->getContentScale(), c.density) << texture->getPath();
        }
        // The same sizes as the pictures' own: 44 for the star, 56 for a top-bar button.
        EXPECT_FLOAT_EQ(g->star->getSprite()->getContentSize().width, 44);
        EXPECT_FLOAT_EQ(g->btnBack->getWidth(), 56);
        EXPECT_FLOAT_EQ(g->ball->getRealWidth(), GUIGame::kBallSize);
        const Circle* ring = static_cast<Circle*>(g->obstacles[0]);
        EXPECT_NEAR(ring->getRing()->getRealWidth(), W() * 0.35f, 1e-3);
        shutDown();
    }
}

}  // namespace
}  // namespace playtest
