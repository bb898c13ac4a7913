// A test scene drawn offscreen and written as a PNG for a person to look at:
// four buttons (plain, pressed in the middle of its shrink, disabled in grey,
// lighter), labels in the three font families and a toast, over a backdrop.
// The pixel checks below hold the parts a glance could miss.

#include <cmath>
#include <cstdio>

#include "GUI/BubbleBehavior.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUI/Toast.h"
#include "ScreenFixture.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"
#include "scene/LayerColor.h"
#include "scene/RenderTexture.h"
#include "support/GLTestContext.h"

namespace {

constexpr int kButtonW = 160;
constexpr int kButtonH = 64;
constexpr stage::Color4B kFill{240, 140, 40, 255};
constexpr stage::Color4B kBorder{150, 70, 10, 255};

// "scene_btn.png": a rounded orange plate with a darker border, transparent corners.
void writeButtonPicture() {
    std::vector<uint8_t> pixels(kButtonW * kButtonH * 4, 0);
    const float radius = 14;
    for (int y = 0; y < kButtonH; ++y) {
        for (int x = 0; x < kButtonW; ++x) {
            float cx = std::clamp(float(x) + 0.5f, radius, kButtonW - radius);
            float cy = std::clamp(float(y) + 0.5f, radius, kButtonH - radius);
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d > radius) continue;
            const stage::Color4B& c =
                d > radius - 4 || x < 4 || y < 4 || x >= kButtonW - 4 || y >= kButtonH - 4 ? kBorder : kFill;
            uint8_t* p = &pixels[(y * kButtonW + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    stage::Image image;
    image.initWithPixels(pixels.data(), kButtonW, kButtonH, false);
    image.saveToPNG(guitest::pictureFolder() + "480_800/scene_btn.png");
}

int brightness(const stage::Color4B& c) { return c.r + c.g + c.b; }

class GuiScenePictureTest : public guitest::ScreenFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage::test::GLTestContext::ensure()) << stage::test::GLTestContext::lastError();
        ScreenFixture::SetUp();
        stage::ShaderCache* cache = stage::ShaderCache::getInstance();
        ASSERT_NE(cache->loadProgram(Image::kShaderGray, "shaders/shaderGray.vsh", "shaders/shaderGray.fsh"), nullptr);
        ASSERT_NE(cache->loadProgram(Image::kShaderNormal, "shaders/shaderGray.vsh", "shaders/shaderNormal.fsh"),
                  nullptr);
        ASSERT_NE(cache->loadProgram(Image::kShaderLighter, "shaders/shaderGray.vsh", "shaders/shaderLighter.fsh"),
                  nullptr);
        renderer = new stage::Renderer();
        writeButtonPicture();
    }
    void TearDown() override {
        if (!renderer) return;
        delete renderer;
        for (const char* key : {Image::kShaderGray, Image::kShaderNormal, Image::kShaderLighter}) {
            stage::ShaderCache::getInstance()->removeProgram(key);
        }
        ScreenFixture::TearDown();
    }
    // The pixel at design point (x, y) (origin bottom left).
    stage::Color4B at(const stage::Image& picture, float x, float y) {
        return picture.getPixel(int(x), int(guitest::kWinH - 1 - y));
    }

    stage::Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(GuiScenePictureTest, ButtonsLabelsAndToast) {
    // A dark blue play field under everything.
    layer(0)->addChild(stage::LayerColor::create(stage::Color4B{20, 40, 90, 255}));

    guitest::EventLog log;
    auto* screen = new guitest::RecordingScreen(&log);
    screen->showGUI(nullptr, true);  // with its dimming backdrop
    const float left = 130, right = 350;
    const float row1 = 600, row2 = 480;
    BaseButton* plain = screen->addButton(1, "scene_btn.png", new BubbleBehavior(), nullptr);
    BaseButton* pressed = screen->addButton(2, "scene_btn.png", new BubbleBehavior(), nullptr);
    BaseButton* grey = screen->addButton(3, "scene_btn.png", new BubbleBehavior(), nullptr);
    BaseButton* lighter = screen->addButton(4, "scene_btn.png", new BubbleBehavior(), nullptr);
    plain->setPosition(left, row1);
    pressed->setPosition(right, row1);
    grey->setPosition(left, row2);
    lighter->setPosition(right, row2);
    const struct {
        BaseButton* button;
        const char* text;
    } captions[] = {{plain, "PLAIN"}, {pressed, "PRESSED"}, {grey, "OFF"}, {lighter, "LIGHT"}};
    for (const auto& c : captions) c.button->setText(c.text, kFontBold80, stage::Point(0, -2));
    grey->setDisable();
    lighter->getImage()->setLighter(true);

    const stage::Color3B white = stage::Color3B::kWhite;
    LabelBM* normal = screen->addLabelBM("Normal family 80", 0, 11, kFontNormal80, white, -1);
    LabelBM* outline = screen->addLabelBM("Outline family 80", 0, 12, kFontOutline80, stage::Color3B{255, 220, 80}, -1);
    LabelBM* bold = screen->addLabelBM("Bold family 80", 0, 13, kFontBold80, stage::Color3B{120, 230, 255}, -1);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(outline, nullptr);
    ASSERT_NE(bold, nullptr);
    normal->setPos(240, 360);
    outline->setPos(240, 300);
    bold->setPos(240, 240);

    Toast::makeToast(2, "Tap screen to move the ball");
    advance(0.15f);               // toast fully faded in
    down(0, right, row1, 0.05f);  // half way through the shrink to 0.9
    ASSERT_EQ(screen->getTouchedButton(), pressed);
    EXPECT_NEAR(pressed->getImage()->getScaleX(), 0.95f, 1e-4);

    stage::Image picture = stage::RenderTexture::captureScene(
        *renderer, scene, stage::Size(guitest::kWinW, guitest::kWinH), stage::Color4F{0, 0, 0, 1});
    ASSERT_EQ(picture.getWidth(), int(guitest::kWinW));

    char folder[] = "/tmp/gui_scene_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/gui_scene.png";
    ASSERT_TRUE(picture.saveToPNG(path));
    std::printf("scene picture: %s\n", path.c_str());

    // Inside each plate, clear of its caption (a quarter of the way in from the left).
    const float inset = kButtonW / 2 - 20;
    const stage::Color4B plainFill = at(picture, left - inset, row1 + 20);
    const stage::Color4B greyFill = at(picture, left - inset, row2 + 20);
    const stage::Color4B lightFill = at(picture, right - inset, row2 + 20);
    EXPECT_GT(plainFill.r, plainFill.b + 60) << "the plain button keeps its orange";
    EXPECT_LE(std::abs(greyFill.r - greyFill.g), 3) << "the disabled button is grey";
    EXPECT_LE(std::abs(greyFill.g - greyFill.b), 3) << "the disabled button is grey";
    EXPECT_GT(brightness(lightFill), brightness(plainFill) + 30) << "the lighter button is brighter";

    // The pressed plate is 0.95 wide about its centre: 4 pixels in from the
    // plain plate's edge there is no plate any more.
    const float edge = kButtonW / 2 - 2;
    const stage::Color4B plainEdge = at(picture, left + edge, row1);
    const stage::Color4B pressedEdge = at(picture, right + edge, row1);
    EXPECT_LT(stage::test::colorDistance(plainEdge, kBorder), 40) << "plain plate reaches its full width";
    EXPECT_GT(stage::test::colorDistance(pressedEdge, kBorder), 40) << "pressed plate has shrunk";

    // Every label and the toast leave light pixels on their rows.
    const struct {
        const char* what;
        float y;
    } rows[] = {{"normal label", 360}, {"outline label", 300}, {"bold label", 240}, {"toast", 160}};
    for (const auto& r : rows) {
        int light = 0;
        for (int x = 0; x < int(guitest::kWinW); ++x) light += brightness(at(picture, float(x), r.y)) > 500 ? 1 : 0;
        EXPECT_GT(light, 10) << r.what;
    }

    up(0, right, row1);
    screen->hideGUI();
    screen->release();
}
