/*
 * Plays the press and release effects on a button's image, and does nothing for a null, imageless
 * or disabled button.
 */
#include "BubbleBehavior.h"

#include "BaseButton.h"
#include "Image.h"

void BubbleBehavior::onTouchBegan(stage::Touch* touch, BaseButton* button) {
    if (button && button->getImage() && button->isEnable()) button->getImage()->addEffectScaleSmaler();
}

void BubbleBehavior::onTouchEnded(stage::Touch* touch, BaseButton* button) {
    if (button && button->getImage() && button->isEnable()) button->getImage()->addEffectBubble();
}
