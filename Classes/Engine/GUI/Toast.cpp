/*
 * Shows short messages on one node that is found again by its tag on a fixed layer instead of
 * being remembered in a variable. makeToast looks that node up, builds it if it is not there, then
 * restarts three separate action runs: a fade on the plate, a fade on the label, and a
 * show-wait-hide timer on the toast itself. Because the runs are separate, a new message or an
 * early clear has to stop all three first.
 */
#include "Toast.h"

#include "LayerStack.h"
#include "ScreenUtils.h"
#include "action/DelayTime.h"
#include "action/FadeActions.h"
#include "action/InstantActions.h"
#include "action/Sequence.h"
#include "base/Log.h"
#include "run/Director.h"
#include "scene/LabelTTF.h"
#include "scene/Node.h"
#include "scene/Scale9Sprite.h"

namespace {

// Scales the text with the screen: a visible width of 720 gives 720 x 20 / 480 = 30 points.
constexpr float kFontPointsPer480 = 20;
constexpr float kPadWidth = 16;
// The most of the screen's width a toast's plate takes.
constexpr float kWidthFraction = 0.94f;
constexpr float kFirstPadHeight = 30;
constexpr float kPadHeight = 12;
constexpr float kHeightFraction = 0.2f;

stage::Node* toastLayer() { return LayerStack::layer(Toast::kLayerIndex); }

// Called once per target, so the plate and the label each get a sequence of their own.
stage::FiniteTimeAction* fadeInHoldOut(float seconds) {
    return stage::Sequence::create(stage::FadeIn::create(Toast::kFadeSeconds), stage::DelayTime::create(seconds),
                                   stage::FadeOut::create(Toast::kFadeSeconds));
}

}  // namespace

Toast* Toast::create() {
    auto* toast = new Toast();
    if (!toast->init()) {
        delete toast;
        return nullptr;
    }
    toast->autorelease();
    return toast;
}

Toast* Toast::create(const char* text) {
    Toast* toast = create();
    if (!toast) return nullptr;
    const stage::Size visible = stage::Director::getInstance()->getVisibleSize();
    // Created empty so that the bitmap twin is in place before the real text is set.
    toast->label = stage::LabelTTF::create("", kFont, visible.width * kFontPointsPer480 / 480);
    if (toast->label) {
        toast->label->setBitmapTwin(kFontTwin, kFontTwinPixels);
        toast->label->setString(text ? text : "");
    }
    const stage::Size textSize = toast->label ? toast->label->getContentSize() : stage::Size();
    toast->background = stage::Scale9Sprite::create(ScreenUtils::fileFull(kPlate));
    if (toast->background) {
        toast->background->setPreferredSize(stage::Size(textSize.width + kPadWidth, textSize.height + kFirstPadHeight));
        toast->background->setColor(stage::Color3B::kWhite);
        toast->addChild(toast->background);
    }
    // Added after the plate at the same depth, so the text draws over it.
    if (toast->label) toast->addChild(toast->label);
    toast->setContentSize(textSize);
    return toast;
}

Toast::~Toast() = default;

bool Toast::init() { return stage::Node::init(); }

void Toast::setMsg(const char* text) {
    // Without a label there is no text to measure, so plate and content size stay as they were.
    if (!label) return;
    label->setString(text ? text : "");
    const stage::Size textSize = label->getContentSize();
    const stage::Size padded(textSize.width + kPadWidth, textSize.height + kPadHeight);
    if (background) background->setPreferredSize(padded);
    setContentSize(padded);
}

Toast* Toast::current() {
    stage::Node* layer = toastLayer();
    if (!layer) return nullptr;
    // Another node may carry the tag too: only a Toast is taken for the toast,
    // so a foreign node neither breaks it nor makes a new toast every time.
    for (stage::Node* child : layer->getChildren()) {
        if (child->getTag() != kTag) continue;
        if (auto* toast = dynamic_cast<Toast*>(child)) return toast;
    }
    return nullptr;
}

void Toast::stopAll() {
    // The fades run on the children and the timer on the toast, so stopping the toast's own
    // actions alone would leave the fades going.
    if (background) background->stopAllActions();
    if (label) label->stopAllActions();
    stopAllActions();
}

void Toast::makeToast(float seconds, const char* text) {
    stage::Node* layer = toastLayer();
    if (!layer) {
        stage::logAt(stage::LogLevel::kWarning, "Toast: no layer %d for \"%s\"", kLayerIndex, text ? text : "");
        return;
    }
    // A negative time becomes 0, which leaves just the two fades, 0.3 s in all.
    if (seconds < 0) seconds = 0;
    Toast* toast = current();
    if (!toast) {
        toast = create(text);
        if (!toast) return;
        // The tag is what current() searches for; without it the next message would build a second
        // toast.
        layer->addChild(toast, 0, kTag);
    } else {
        // The old timer must go first, or its Hide would cut the new message short.
        toast->stopAll();
        toast->setMsg(text);
        toast->setVisible(false);
    }
    const stage::Size win = stage::Director::getInstance()->getWinSize();
    toast->setPosition(win.width / 2, win.height * kHeightFraction);
    // A message wider than the screen is shown smaller rather than cut at both edges.
    const float plateWidth =
        toast->background ? toast->background->getContentSize().width : toast->getContentSize().width + kPadWidth;
    const float room = win.width * kWidthFraction;
    // With a window 1000 wide the room is 940, so a plate of 1175 is drawn at 0.8; one that fits
    // goes back to 1, undoing an earlier shrink.
    toast->setScale(plateWidth > room && plateWidth > 0 ? room / plateWidth : 1.0f);
    if (toast->background) {
        // Starts transparent so that nothing flashes at full strength before the fade's first
        // step.
        toast->background->setOpacity(0);
        toast->background->runAction(fadeInHoldOut(seconds));
    }
    if (toast->label) {
        toast->label->setOpacity(0);
        toast->label->runAction(fadeInHoldOut(seconds));
    }
    // Spans the same time as the children's fades: for 2 seconds the toast hides after 2.3.
    toast->runAction(stage::Sequence::create(
        stage::Show::create(), stage::DelayTime::create(seconds + 2 * kFadeSeconds), stage::Hide::create()));
}

void Toast::clearToast() {
    Toast* toast = current();
    if (!toast) return;
    toast->stopAll();
    toast->setVisible(false);
}

void Toast::callbackFree(stage::Node* node) {
    if (node) node->removeFromParent();
}
