/*
 * Implements a button as a plain object that forwards to an optional image and a list of
 * behaviours. With an image, hit tests, size and position come from it; without one, a rectangle
 * serves for hit tests and the getters fall back to defaults. State changes go to the image first
 * and then to the behaviours in attach order.
 */
#include "BaseButton.h"

#include "BaseBehavior.h"
#include "Image.h"
#include "LabelBM.h"
#include "base/Touch.h"
#include "scene/Node.h"

BaseButton::BaseButton() = default;

BaseButton::BaseButton(int buttonId, Image* buttonImage) : image(buttonImage), id(buttonId) {
    if (image) image->setAnchorPoint(stage::Point(0, 0));
}

BaseButton::BaseButton(int buttonId, const stage::Rect& r, stage::Node* node) : id(buttonId), rect(r), refNode(node) {}

BaseButton::~BaseButton() {
    if (image) {
        // The parent's child list holds a reference of its own: take the
        // image out of it, so the picture goes with the button.
        image->clear();
        image->release();
        image = nullptr;
        // The label is a child of the image and may have gone with it, so the pointer is dropped
        // too.
        label = nullptr;
    }
    releaseAnywhere = false;
    for (BaseBehavior* behavior : behaviors) delete behavior;
    behaviors.clear();
}

bool BaseButton::containsTouchLocation(stage::Touch* touch) const {
    if (!touch) return false;
    if (image) return image->containsTouchLocation(touch);
    // Works on a copy, so repeated tests do not add the offsets up. A rectangle at (10, 20) with
    // the reference node at (200, 0) and position (5, 5) is tested at (215, 25), with its size
    // unchanged.
    stage::Rect moved = rect;
    if (refNode) {
        moved.origin.x += refNode->getPositionX();
        moved.origin.y += refNode->getPositionY();
    }
    moved.origin.x += position.x;
    moved.origin.y += position.y;
    return moved.containsPoint(touch->getLocation());
}

void BaseButton::setPosition(float x, float y) {
    if (image) image->setPos(x, y);
    position = stage::Point(x, y);
}

stage::Point BaseButton::getPosition() const { return image ? image->getPosition() : stage::Point(); }
float BaseButton::getPositionX() const { return image ? image->getPositionX() : 0.0f; }
float BaseButton::getPositionY() const { return image ? image->getPositionY() : 0.0f; }
float BaseButton::getWidth() const { return image ? image->getWidth() : 0.0f; }
float BaseButton::getHeight() const { return image ? image->getHeight() : 0.0f; }

void BaseButton::setText(const char* text, FontType font, const stage::Point& p) {
    if (!image) return;
    if (!label) {
        label = LabelBM::create(text ? text : "", font, stage::kLabelAutomaticWidth, stage::TextAlignment::kCenter);
        // After a failed creation the label stays null, so the next call tries again with its own
        // font and position.
        if (!label) return;
        label->setPosition(p);
        image->addChild(label);
    }
    label->setText(text ? text : "");
}

void BaseButton::setPosText(float x, float y) {
    if (label) label->setPos(x, y);
}

void BaseButton::addIcon(Image* icon, const stage::Point& p) {
    if (!image || !icon) return;
    image->addChild(icon);
    icon->setPosition(p);
}

void BaseButton::addBehavior(BaseBehavior* behavior) {
    if (!behavior) return;
    // Stored before onAdd runs, so the behaviour can already be found through the button it
    // receives.
    behaviors.push_back(behavior);
    behavior->onAdd(this);
}

BaseBehavior* BaseButton::getBehavior(int behaviorId) const {
    for (BaseBehavior* behavior : behaviors) {
        // Ids are not checked for duplicates; the earliest attached match wins, which matters
        // while several behaviours keep the initial id 0.
        if (behavior->getId() == behaviorId) return behavior;
    }
    return nullptr;
}

bool BaseButton::hasBehavior(int behaviorId) const { return getBehavior(behaviorId) != nullptr; }

void BaseButton::updatePosOfBehavior() {
    for (BaseBehavior* behavior : behaviors) behavior->updatePos(this);
}

// Without an image only the flag changes and the behaviours hear nothing. dragEnabled is left as
// it was.
void BaseButton::setVisible(bool visible) {
    if (image) setVisible(visible, true);
    enabled = visible;
}

void BaseButton::setVisible(bool visible, bool withBehaviors) {
    if (!image) return;
    image->setVisible(visible);
    // Behaviours are told true only when both flags are true: setVisible(true, false) shows the
    // image but passes false to them.
    for (BaseBehavior* behavior : behaviors) behavior->setVisible(visible && withBehaviors);
}

bool BaseButton::getVisible() const { return image ? image->getVisible() : true; }

// Unlike setVisible, this reaches the behaviours of a rectangle button as well, and it switches
// dragging together with touches.
void BaseButton::setEnable(bool e) {
    if (image) image->setEnable(e);
    enabled = e;
    dragEnabled = e;
    for (BaseBehavior* behavior : behaviors) behavior->setVisible(e);
}

bool BaseButton::isEnable() const { return image ? image->isEnable() : enabled; }
