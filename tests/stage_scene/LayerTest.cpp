/*
 * Checks how a Layer ties its touch and keypad settings to the dispatchers of the Director. A
 * layer is registered while it is enabled and part of the running scene, and changing a setting in
 * that state must take effect at once. Input enters through the headless platform in window
 * pixels, passes the Director's scaling and the dispatchers, and ends in TouchLayer, which logs
 * positions in design units. The platform is stepped before the log is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "base/Touch.h"
#include "run/KeypadDispatcher.h"
#include "run/TouchDispatcher.h"
#include "scene/Layer.h"

using namespace stage;

namespace {

// Claims touches inside its left half and logs what it gets, in design units.
class TouchLayer : public Layer {
public:
    static TouchLayer* create(std::vector<std::string>* log, const char* name) {
        auto* l = new TouchLayer();
        // The log is set before init() and before the layer can enter a scene, because the
        // handlers use it without a null check.
        l->log = log;
        l->name = name;
        l->init();
        // The caller receives a pointer it does not own. A parent or a retain() has to hold the
        // layer before the pool is next drained.
        l->autorelease();
        return l;
    }
    bool onTouchBegan(Touch* t) override {
        note("began", t);
        // Half of the 480-wide design, so 100 is claimed and 400 is declined.
        return t->getLocation().x < 240;
    }
    void onTouchMoved(Touch* t) override { note("moved", t); }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    // Logs the first touch of the list and so relies on the list not being empty; the tests here
    // have one unclaimed touch at a time.
    void onTouchesBegan(const TouchList& ts) override { note("all-began", ts[0]); }
    void onTouchesEnded(const TouchList& ts) override { note("all-ended", ts[0]); }
    void keyBackClicked() override { log->push_back(name + ":back"); }

    void note(const char* what, Touch* t) {
        const Point p = t->getLocation();
        // The cast cuts off the fraction, so 853.33 is logged as 853.
        log->push_back(name + ":" + what + ":" + std::to_string(static_cast<int>(p.x)) + "," +
                       std::to_string(static_cast<int>(p.y)));
    }
    std::vector<std::string>* log = nullptr;
    std::string name;
};

class LayerTest : public SceneFixture {
protected:
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    std::vector<std::string> log;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
};

using Log = std::vector<std::string>;

TEST_F(LayerTest, RegistersOnlyWhileRunningAndEnabled) {
    TouchLayer* layer = TouchLayer::create(&log, "l");
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    // Enabling a layer off-stage just records the wish; registration follows when the layer enters
    // the running scene below.
    EXPECT_FALSE(touches->isRegistered(layer));
    scene->addChild(layer);
    EXPECT_TRUE(touches->isRegistered(layer));
    EXPECT_TRUE(director->getKeypadDispatcher()->hasDelegate(layer));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches->isRegistered(layer));
    layer->setTouchEnabled(true);
    // The parent gives up its reference on removal, and the layer is still needed for the checks
    // that follow.
    layer->retain();
    layer->removeFromParent();
    EXPECT_FALSE(touches->isRegistered(layer));
    EXPECT_FALSE(director->getKeypadDispatcher()->hasDelegate(layer));
    layer->release();
}

TEST_F(LayerTest, TouchesArriveInDesignUnitsThroughTheHeadlessPlatform) {
    // A 720 x 1280 window fits the 480-wide design: 1.5 pixels per unit.
    platform.setFrameSize(Size(720, 1280));
    director->setPlatform(&platform);
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kFixedWidth);
    TouchLayer* front = TouchLayer::create(&log, "front");
    front->setTouchMode(Layer::TouchMode::kOneByOne);
    // Puts `front` ahead of receivers at the default priority. Being in one-by-one mode it is also
    // asked before `back`, which takes touches as a list.
    front->setTouchPriority(-1);
    front->setTouchEnabled(true);
    TouchLayer* back = TouchLayer::create(&log, "back");
    back->setTouchEnabled(true);  // all at once
    scene->addChild(back);
    scene->addChild(front);

    platform.touchDown(0, 150, 1280);  // bottom left area: claimed and swallowed
    platform.touchDown(1, 600, 0);     // top right: declined, goes to `back`
    platform.step(1);
    platform.touchMove(0, 300, 1130);
    platform.touchUp(0, 300, 1130);
    platform.touchUp(1, 600, 0);
    platform.step(1);
    // Pixels count down from the top and design units up from the bottom, at 1.5 pixels per unit.
    // (150, 1280) becomes (100, 0), (600, 0) becomes (400, 853.33), and (300, 1130) becomes (200,
    // 100).
    EXPECT_EQ(take(), (Log{"front:began:100,0", "front:began:400,853", "back:all-began:400,853", "front:moved:200,100",
                           "front:ended:200,100", "back:all-ended:400,853"}));

    // The back key reaches keypad-enabled layers only.
    back->setKeypadEnabled(true);
    platform.pressBack();
    platform.step(1);
    EXPECT_EQ(take(), (Log{"back:back"}));
}

TEST_F(LayerTest, SettingsChangedWhileRunningReRegister) {
    TouchLayer* a = TouchLayer::create(&log, "a");
    TouchLayer* b = TouchLayer::create(&log, "b");
    for (TouchLayer* l : {a, b}) {
        l->setTouchMode(Layer::TouchMode::kOneByOne);
        l->setTouchEnabled(true);
        scene->addChild(l);
    }
    // Both layers would claim x = 10, but they share a priority and `a` entered first. It swallows
    // the touch, so `b` is not asked. 790 from the top is 10 from the bottom at a height of 800.
    platform.touchDown(0, 10, 790);
    platform.touchUp(0, 10, 790);
    platform.step(1);
    EXPECT_EQ(take(), (Log{"a:began:10,10", "a:ended:10,10"}));
    // These setters act on layers already registered. `b` now comes first at -5, and since it no
    // longer swallows, `a` gets the touch too.
    b->setTouchPriority(-5);
    a->setSwallowsTouches(false);
    b->setSwallowsTouches(false);
    platform.touchDown(0, 10, 790);
    platform.touchUp(0, 10, 790);
    platform.step(1);
    EXPECT_EQ(take(), (Log{"b:began:10,10", "a:began:10,10", "b:ended:10,10", "a:ended:10,10"}));
}

}  // namespace
