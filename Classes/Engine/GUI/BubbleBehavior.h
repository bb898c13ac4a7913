#pragma once

#include "BaseBehavior.h"

// The stock press feedback: the button's picture shrinks while pressed and
// swells back when released. Buttons whose image is disabled show nothing.
class BubbleBehavior : public BaseBehavior {
public:
    BubbleBehavior() = default;
    ~BubbleBehavior() override = default;

    // Image::addEffectScaleSmaler() on the button's image, when button->isEnable().
    void onTouchBegan(stage::Touch* touch, BaseButton* button) override;
    // Image::addEffectBubble() on the button's image, when button->isEnable().
    void onTouchEnded(stage::Touch* touch, BaseButton* button) override;
};
