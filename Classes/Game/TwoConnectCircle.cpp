/*
 * Lays out two constructor-made rings around mid-screen from one random diameter and period.
 */
#include "TwoConnectCircle.h"

#include "Circle.h"
#include "Data/GameUtility.h"
#include "GUI/Image.h"

TwoConnectCircle::TwoConnectCircle() : left(addPart(new Circle())), right(addPart(new Circle())) {}

void TwoConnectCircle::init(float newY) {
    const float w = screenWidth();
    const float period = GameUtility::getRandom() * 0.5f + 2;
    const float d = w * 0.3f + w * 0.1f * GameUtility::getRandom();
    left->init(w * 0.5f - d * 0.5f, newY, 0, d, 2, period);
    // Needs the left ring initialised first, since its ring's width sizes this one. With w = 480
    // and d = 168 the centres are 156 and 324.
    right->init(w * 0.5f + d * 0.5f, newY, 90, left->getRing()->getRealWidth(), 1, period);
    x = w * 0.5f;
    y = newY;
}

float TwoConnectCircle::getHeight() {
    const float l = left->getHeight();
    const float r = right->getHeight();
    return l > r ? l : r;
}
