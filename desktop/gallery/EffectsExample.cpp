// The effect manager: on every tap, a one-shot animation (the hero's jump,
// removed when it ends), flying text, a coin on a curved move into the top
// corner (the manager tells its listeners when it lands), and a second coin
// on the flow-pan flight: a swirl round the middle, then straight to the
// counter, then a call-back.
#include <string>

#include "Effect/EffectEventListener.h"
#include "Effect/EffectMgr.h"
#include "Effect/MoveEffect.h"
#include "ExampleScreen.h"
#include "Examples.h"
#include "GUI/LabelBM.h"
#include "Globals.h"
#include "ScreenUtils.h"
#include "action/CallFunc.h"
#include "scene/Sprite.h"

namespace {

class EffectsExample : public ExampleScreen, public EffectEventListener {
public:
    EffectsExample() : ExampleScreen("Effects", "tap anywhere: all four effects at once") {}
    ~EffectsExample() override {
        effectMgr->removeEventListener(this);
        // Coins still on their curve live in layer 4, not in this screen.
        for (stage::Node* coin : moving) coin->removeFromParent();
    }

    void build() override {
        effectMgr->addEventListener(this);
        counter = addLabelBM("", 0, 0, kFontOutline60, stage::Color3B{255, 214, 102}, 0);
        counter->setScale(0.9f);
        counter->setPos(win.width / 2, win.height - 140);
        legend = addLabelBM("animation  text  curve  flow-pan", 0, 0, kFontNormal60, stage::Color3B{170, 180, 205}, 0);
        legend->setScale(0.75f);
        legend->setPos(win.width / 2, 60);
        showCounts();
        fire();
    }

    bool onTouchBegan(stage::Touch*, TouchEvent*) override {
        fire();
        return true;
    }

    void onMoveFinished(MoveEffect* effect) override {
        ++curved;
        std::erase(moving, effect->getNode());
        effect->getNode()->removeFromParent();
        showCounts();
    }

private:
    void fire() {
        ++round;
        const stage::Point centre(middle.x, middle.y - 40);
        // The hero jumps once on layer 3 and is gone when the movement ends.
        effectMgr->addAnimationEffect("hero", "jump", stage::Point(centre.x, centre.y - 150));
        effectMgr->addTextFlyEffect(stage::Point(centre.x + 130, centre.y + 20), "+" + std::to_string(round * 10));

        // A coin from the lower left, along the curve, into the counter's corner.
        stage::Sprite* coin = coinSprite(stage::Point(60, 160));
        addChild(coin, 3);
        moving.push_back(coin);
        effectMgr->addMoveEffect(coin, stage::Point(win.width - 40, win.height - 140));

        // A coin that swirls three quarters round the middle, then flies up.
        stage::Sprite* swirler = coinSprite(stage::Point());
        effectMgr->flyFlowPanMove(swirler, this, centre, 120, 24, stage::Point(win.width - 140, win.height - 140), 1.0f,
                                  0.7f, 200, 270, 600, round % 2 == 0, this,
                                  callfuncN_selector(EffectsExample::landed));
    }

    stage::Sprite* coinSprite(const stage::Point& at) {
        stage::Sprite* coin = stage::Sprite::create(ScreenUtils::fileFull("gallery/coin.png"));
        coin->setPosition(at);
        return coin;
    }

    // The flow-pan flight's call-back: its coin is done.
    void landed(stage::Node* node) {
        ++swirled;
        showCounts();
    }

    void showCounts() {
        const std::string text = "curve " + std::to_string(curved) + "  swirl " + std::to_string(swirled);
        counter->setText(text.c_str());
    }

    LabelBM* counter = nullptr;
    LabelBM* legend = nullptr;
    std::vector<stage::Node*> moving;
    int round = 0;
    int curved = 0;
    int swirled = 0;
};

}  // namespace

BaseGUI* makeEffectsExample() { return new EffectsExample(); }
