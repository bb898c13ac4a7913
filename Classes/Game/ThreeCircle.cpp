/*
 * Builds three concentric rings that share one drawn period, so their relative motion repeats
 * steadily.
 */
#include "ThreeCircle.h"

#include "Circle.h"
#include "Data/GameUtility.h"
#include "GUI/Image.h"

ThreeCircle::ThreeCircle()
    : outer(addPart(new Circle())), middle(addPart(new Circle())), inner(addPart(new Circle())) {}

void ThreeCircle::init(float newX, float newY) {
    const float w = screenWidth();
    const float period = GameUtility::getRandom() * 0.5f + 4;
    outer->init(newX, newY, 0, w * 0.7f, 1, period);
    // The outer ring must be initialised first, since both inner sizes come from its real width:
    // 448 gives about 351 and 273.
    middle->init(newX, newY, 0, outer->getRing()->getRealWidth() * 0.783f, 1, period);
    inner->init(newX, newY, 90, outer->getRing()->getRealWidth() * 0.61f, 2, period);
    x = newX;
    y = newY;
}

float ThreeCircle::getHeight() { return outer->getHeight() * 1.1f; }
