/*
 * Wraps one picture sprite in a node and divides the work between the two: position, press
 * scaling, moving and sweeping act on the node, while shader, colour, opacity, fading and the
 * endless effects act on the picture. Constructors given a name go through makePicture(), which
 * holds the sprite both as a retained pointer and as a child, so dropping a picture has to undo
 * both. Code that uses the picture checks for null first. Stopping the actions of the node leaves
 * those of the picture running, and the other way round.
 */
#include "Image.h"

#include "CScaleSprite.h"
#include "LabelBM.h"
#include "action/CallFunc.h"
#include "action/DelayTime.h"
#include "action/EaseActions.h"
#include "action/FadeActions.h"
#include "action/MoveActions.h"
#include "action/Repeat.h"
#include "action/RotateActions.h"
#include "action/ScaleActions.h"
#include "action/Sequence.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "render/ShaderCache.h"
#include "run/Director.h"
#include "run/TouchDispatcher.h"

Image::Image() { init(); }

Image::Image(const char* name, bool fromFrame) {
    init();
    makePicture(name, fromFrame);
}

Image::Image(stage::Node* parent, const char* name, float x, float y) {
    init();
    makePicture(name, false);
    if (parent) parent->addChild(this);
    setPos(x, y);
}

// The result is an image even when the picture cannot be loaded; callers see that through
// getSprite() being null.
Image* Image::create(const char* name, bool fromFrame) {
    auto* image = new Image(name, fromFrame);
    image->autorelease();
    return image;
}

Image* Image::create(stage::Node* parent, const char* name, float x, float y) {
    auto* image = new Image(parent, name, x, y);
    image->autorelease();
    return image;
}

Image::~Image() {
    removeTouch();
    if (getParent()) {
        // Only a direct delete gets here with a parent: the parent's reference is
        // dropped by the removal, and must not bring the count to zero again.
        retain();
        clear();
    }
    stage::releaseAndNull(sprite);
}

void Image::makePicture(const char* name, bool fromFrame) {
    CScaleSprite* picture = CScaleSprite::create(name, fromFrame);
    // Replaces the held pointer only. An earlier picture would remain a child, which is why
    // setImage() and setOnlyImage() remove it before coming here.
    stage::assignRetained(sprite, picture);
    if (sprite) addChild(sprite);
}

void Image::setVisible(bool visible) {
    stage::Node::setVisible(visible);
    if (sprite) sprite->setVisible(visible);
}

bool Image::getVisible() const { return sprite && sprite->isVisible() && isVisible(); }

float Image::getWidth() const { return sprite ? sprite->getWidth() * scaleRootX : 0; }

float Image::getHeight() const { return sprite ? sprite->getHeight() * scaleRootY : 0; }

// Works from getWidth(), which leaves out the node's current scale, so repeated calls do not
// compound. With rest scale 1 and a picture 200 wide, setWidth(50) gives scale 0.25 however the
// node was scaled before. A later addEffScaleRoot() overwrites the result.
void Image::setWidth(float w) {
    const float width = getWidth();
    if (width == 0) {
        stage::logAt(stage::LogLevel::kWarning, "Image::setWidth: no width to scale");
        return;
    }
    setScaleX(w / width);
}

void Image::setHeight(float h) {
    const float height = getHeight();
    if (height == 0) {
        stage::logAt(stage::LogLevel::kWarning, "Image::setHeight: no height to scale");
        return;
    }
    setScaleY(h / height);
}

// Follows the node's current scale where getWidth() follows the rest scale: a picture 100 wide at
// rest scale 1, shrunk to 0.9 by a press, gives 90 here and 100 there.
float Image::getRealWidth() const { return sprite ? sprite->getWidth() * getScaleX() : 0; }

float Image::getRealHeight() const { return sprite ? sprite->getHeight() * getScaleY() : 0; }

stage::Rect Image::rect() const {
    if (!sprite) return stage::Rect();
    const float w = sprite->getWidth();
    const float h = sprite->getHeight();
    const stage::Point& p = sprite->getPosition();
    const stage::Point& a = sprite->getAnchorPoint();
    // A 100 x 40 picture at the origin with anchor (0.5, 0.5) gives a box starting at (-50, -20),
    // so the touch point must be measured from the same origin.
    return stage::Rect(p.x - w * a.x, p.y - h * a.y, w, h);
}

bool Image::containsTouchLocation(stage::Touch* touch) const {
    if (!sprite || !touch) return false;
    return rect().containsPoint(convertTouchToNodeSpaceAR(touch));
}

void Image::setImage(const char* name) {
    removeAllChildren();
    // Removing the children drops only the parent's reference; the image's own one is released
    // here.
    stage::releaseAndNull(sprite);
    makePicture(name, false);
}

void Image::setOnlyImage(const char* name) {
    // Labels added through addLabel() are children of the picture and leave with it; children of
    // the image itself stay.
    if (sprite) removeChild(sprite, true);
    makePicture(name, false);
}

void Image::registerTouch() {
    stage::TouchDispatcher* dispatcher = stage::Director::getInstance()->getTouchDispatcher();
    if (!touchRegistered) {
        dispatcher->addTargetedDelegate(this, 0, true);
        touchRegistered = true;
    }
    // Entering twice would enter the children twice.
    if (!isRunning()) stage::Node::onEnter();
}

void Image::removeTouch() {
    if (!touchRegistered) return;
    stage::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    touchRegistered = false;
}

void Image::clear() {
    stage::Node* parent = getParent();
    if (!parent) return;
    if (sprite) sprite->stopAllActions();
    // The parent's removal below exits a running child itself; an image entered
    // on its own (registerTouch) under a parent that is not running exits here.
    if (isRunning() && !parent->isRunning()) stage::Node::onExit();
    removeAllChildren();
    // Must come before the removal below, which may destroy the image and with it this member.
    stage::releaseAndNull(sprite);
    removeFromParentAndCleanup(true);  // may destroy this image: nothing after it
}

void Image::setFlipX(bool flip) {
    if (sprite) sprite->setFlipX(flip);
}

void Image::setAnchorPointImage(const stage::Point& anchor) {
    if (sprite) sprite->setAnchorPoint(anchor);
}

stage::Point Image::getAnchorPointImage() const { return sprite ? sprite->getAnchorPoint() : stage::Point(); }

void Image::addEffScaleRoot() {
    setScaleX(scaleRootX);
    setScaleY(scaleRootY);
}

void Image::applyShader(const char* key) {
    if (sprite) sprite->setShaderProgram(stage::ShaderCache::getInstance()->getProgram(key));
}

void Image::setEnable(bool e) {
    enable = e;
    if (e) {
        applyShader(kShaderNormal);
    } else {
        setDisable();
    }
}

void Image::setDisable() {
    applyShader(kShaderGray);
    enable = false;
}

// Replaces whichever shader is set, so the latest call among setEnable(), setDisable() and
// setLighter() decides the look.
void Image::setLighter(bool lighter) { applyShader(lighter ? kShaderLighter : kShaderNormal); }

void Image::setOpacity(uint8_t opacity) {
    if (sprite) sprite->setOpacity(opacity);
}

void Image::setColor(const stage::Color3B& color) {
    if (sprite) sprite->setColor(color);
}

void Image::setImgContentSize(const stage::Point& size) {
    if (sprite) sprite->setContentSize(stage::Size(size.x, size.y));
}

void Image::addLabel(LabelBM* label) {
    if (sprite && label) sprite->addChild(label);
}

// --- effects ----------------------------------------------------------------

void Image::addEffectScaleSmaler() {
    // A scale action still running from an earlier press would keep changing the scale after the
    // reset. With rest scale 0.8 the node ends at 0.72, however quickly presses follow each other.
    stopAllActions();
    addEffScaleRoot();
    // The scale-by starts from the rest scale, so 0.9 lands on 0.9 of it.
    runAction(stage::ScaleBy::create(0.1f, 0.9f, 0.9f));
}

void Image::addEffectScaleLager() {
    addEffScaleRoot();
    runAction(stage::ScaleBy::create(0.1f, 1.15f, 1.15f));
}

void Image::addEffectBubble() {
    stopAllActions();
    addEffScaleRoot();
    stage::ScaleBy* swell = stage::ScaleBy::create(0.1f, 1.17f, 1.17f);
    // The reverse divides by the same factor, so the node ends at its rest scale: from 0.8 up to
    // 0.936 and back to 0.8. Called after addEffectScaleSmaler(), it starts from the rest scale,
    // not from the shrunken one.
    runAction(stage::Sequence::create(swell, swell->reverse()));
}

void Image::addEffectSweep() {
    setRotation(0);
    stage::RotateBy* left = stage::RotateBy::create(0.3f, -12);
    stage::RotateBy* right = stage::RotateBy::create(0.3f, 12);
    // Each turn is followed by its own reverse, so the turns add up to zero and the node ends
    // upright.
    runAction(stage::Sequence::create(left, stage::DelayTime::create(0.1f), left->reverse(), right,
                                      stage::DelayTime::create(0.1f), right->reverse()));
}

void Image::addEffTint() {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setColor(stage::Color3B::kWhite);
    // Both steps name absolute scales, so endless repetition does not drift. They change the
    // picture's scale, which multiplies with the node's, so a press effect can run at the same
    // time.
    sprite->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::ScaleTo::create(0.75f, 0.95f), stage::ScaleTo::create(0.75f, 1.1f))));
}

void Image::removeEffTint() {
    if (!sprite) return;
    sprite->stopAllActions();
    sprite->setScale(1);
}

void Image::addEffArrowVertical() {
    if (!sprite) return;
    sprite->stopAllActions();
    // Uses the rest scale, not the node's current one. A height of 40 moves the picture between y
    // 20 and y 0; the targets are absolute, so the first leg starts from wherever the picture is.
    const float h = getHeight();
    sprite->runAction(stage::RepeatForever::create(
        stage::Sequence::create(stage::EaseSineOut::create(stage::MoveTo::create(0.35f, stage::Point(0, h * 0.5f))),
                                stage::EaseSineOut::create(stage::MoveTo::create(0.35f, stage::Point(0, 0))))));
}

void Image::addMoveEffect(float x, float y) {
    stopAllActions();
    runAction(stage::MoveTo::create(0.2f, stage::Point(x, y)));
}

void Image::addEffFadeIn(float, std::function<void(stage::Node*)>) {}

void Image::addEffFadeOut(float duration, float delay, std::function<void(stage::Node*)> callback) {
    runFadeOut(duration, delay, callback ? stage::CallFuncN::create(std::move(callback)) : nullptr);
}

void Image::addEffFadeOut(float duration, float delay, stage::Ref* target, stage::SelCallFuncN selector) {
    runFadeOut(duration, delay, target && selector ? stage::CallFuncN::create(target, selector) : nullptr);
}

void Image::runFadeOut(float duration, float delay, stage::FiniteTimeAction* done) {
    if (!sprite) return;
    // This also drops a fade still in progress together with its callback, so when fades overlap
    // only the last one reports its end.
    sprite->stopAllActions();
    // The callback stands last, so it runs once the picture has faded out completely.
    sprite->runAction(stage::Sequence::create(stage::DelayTime::create(delay), stage::FadeOut::create(duration), done));
}
