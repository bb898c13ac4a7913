#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/CScaleSprite.h"
#include "Layer.h"
#include "PlayFixture.h"
#include "ScoreGroup.h"
#include "render/Texture2D.h"

namespace playtest {
namespace {

class SplashTest : public PlayFixture {};

TEST_F(SplashTest, TheSplashFadesForOneAndAHalfSecondsThenThePlayScreenTakesOver) {
    LogLines log;
    ASSERT_TRUE(launch());
    GUILoading* splash = screens()->guiLoading;
    ASSERT_EQ(screens()->getListGui().size(), 1u);
    EXPECT_EQ(screens()->getLastGui(), splash);
    EXPECT_EQ(splash->getParent(), layerMgr->getLayerByIndex(2));
    EXPECT_TRUE(splash->hasFog());
    EXPECT_EQ(splash->getSplashImage(), nullptr);
    EXPECT_FALSE(play()->isInitted());

    step(7);  // 0.1 s after the show: the picture fills the screen
    Image* picture = splash->getSplashImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getRealWidth(), W());
    EXPECT_FLOAT_EQ(picture->getRealHeight(), H());
    EXPECT_EQ(picture->getPosition(), stage::Point(W() * 0.5f, H() * 0.5f));
    ASSERT_NE(picture->getImg(), nullptr);
    step(45);  // half-way through the fade
    EXPECT_NEAR(picture->getImg()->getOpacity(), 127, 6);
    EXPECT_EQ(screens()->getLastGui(), splash);
    EXPECT_EQ(play()->ball, nullptr);

    stage::Texture2D* pictureTexture = picture->getSprite() ? picture->getSprite()->getTexture() : nullptr;
    ASSERT_NE(pictureTexture, nullptr);
    pictureTexture->retain();
    step(48);  // 1.65 s: handed over
    // The picture is gone, and its texture with it: this test holds the last reference.
    EXPECT_EQ(splash->getSplashImage(), nullptr);
    EXPECT_EQ(pictureTexture->getReferenceCount(), 1u);
    pictureTexture->release();
    EXPECT_EQ(splash->getParent(), nullptr);
    EXPECT_FALSE(splash->isShown());
    ASSERT_EQ(screens()->getListGui().size(), 1u);
    EXPECT_EQ(screens()->getLastGui(), play());
    EXPECT_EQ(play()->getParent(), layerMgr->getLayerByIndex(2));
    EXPECT_TRUE(play()->hasFog());
    EXPECT_TRUE(play()->isInitted());
    EXPECT_EQ(play()->ball, nullptr);  // the layout follows 0.1 s after the show
    step(7);
    EXPECT_NE(play()->ball, nullptr);
    step(60);
    // Each screen's splash step ran once, whatever asked for initGUI.
    EXPECT_EQ(splash->getChildrenCount(), 3u);  // the dimming layer, the night sky and the hint
    EXPECT_EQ(play()->getButtons().size(), 5u);
    // Dimming layer, night sky, world, HUD backing and its edge, labels, the first-run hint's line, buttons.
    EXPECT_EQ(play()->getChildrenCount(), 1u + 1u + 1u + 2u + 2u + 1u + 5u);
    EXPECT_GE(log.count("INIT GUI LOADING *** "), 2);
}

// A plain screen that records the stack's calls.
class StackScreen : public BaseGUI {
public:
    StackScreen(std::vector<std::string>* log, const char* name) : log(log), name(name) {}
    void disableGUI() override { log->push_back(std::string("disable ") + name); }
    void enableGUI() override { log->push_back(std::string("enable ") + name); }
    void markInitted() { initted = true; }
    std::vector<std::string>* log;
    const char* name;
};

TEST_F(SplashTest, TheStackEnablesOnlyItsTopScreen) {
    ASSERT_TRUE(launch());
    GUIManager* m = screens();
    m->removeAllGui();
    EXPECT_EQ(m->getLastGui(), nullptr);
    m->removeFromListGui();  // nothing on an empty stack
    EXPECT_FALSE(GUIManager::update());

    std::vector<std::string> log;
    auto* a = new StackScreen(&log, "a");
    auto* b = new StackScreen(&log, "b");
    auto* c = new StackScreen(&log, "c");
    m->showGui(a, nullptr, false);
    b->markInitted();
    m->addToListGui(b);
    m->showGui(c, nullptr, true);
    EXPECT_EQ(log, (std::vector<std::string>{"enable b", "disable a", "disable a", "disable b"}));
    EXPECT_EQ(m->getLastGui(), c);
    EXPECT_TRUE(c->isShown());

    log.clear();
    m->removeFromListGui();
    EXPECT_FALSE(c->isShown());
    EXPECT_EQ(log, std::vector<std::string>{"enable b"});
    EXPECT_EQ(m->getLastGui(), b);
    m->removeAllGui();
    EXPECT_EQ(m->getLastGui(), nullptr);
    EXPECT_FALSE(a->isShown());
    for (StackScreen* s : {a, b, c}) s->release();
}

TEST_F(SplashTest, ScoreGroupShowsFivePaddedDigitsOfTheTruncatedMagnitude) {
    ASSERT_TRUE(launch());
    auto digitsOf = [](ScoreGroup* group) {
        std::string shown;
        for (stage::Node* child : group->getChildren()) {
            auto* digit = static_cast<Image*>(child);
            for (char c = '0'; c <= '9'; ++c) {
                const std::string name = std::string("brick/digits_") + c + ".png";
                CScaleSprite* reference = CScaleSprite::create(name.c_str(), false);
                // The same picture: the same texture, and on an atlas page the same frame of it.
                const CScaleSprite* sprite = digit->getSprite();
                if (reference && sprite && reference->getTexture() == sprite->getTexture() &&
                    reference->getTextureRect() == sprite->getTextureRect())
                    shown += c;
            }
        }
        return shown;
    };
    ScoreGroup* group = ScoreGroup::create(-12349 / 10);
    EXPECT_EQ(digitsOf(group), "01234");
    group->setMoney(-1234.9);
    EXPECT_EQ(digitsOf(group), "01234");
    group->setMoney(123456);
    EXPECT_EQ(digitsOf(group), "99999");

    // Left to right, a tenth of the first digit's width apart, centres at 0.6 of the height.
    float x = 0;
    float spacing = 0;
    for (stage::Node* child : group->getChildren()) {
        auto* digit = static_cast<Image*>(child);
        if (spacing == 0) spacing = digit->getWidth() * 0.1f;
        EXPECT_FLOAT_EQ(digit->getPositionX(), x + spacing + digit->getWidth() / 2);
        EXPECT_FLOAT_EQ(digit->getPositionY(), digit->getHeight() * 0.6f);
        x += digit->getWidth() + spacing;
    }
    EXPECT_GT(spacing, 0);
    EXPECT_FLOAT_EQ(group->getContentSize().width, x);
    EXPECT_EQ(ScoreGroup::create()->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace playtest
