/*
 * Builds two concentric rings that share one drawn period and turn in opposite directions.
 */
#include "TwoCircle.h"

#include "Circle.h"
#include "Data/GameUtility.h"
#include "GUI/Image.h"
#include "base/Log.h"

TwoCircle::TwoCircle() : outer(addPart(new Circle())), inner(addPart(new Circle())) {}

void TwoCircle::init(float newX, float newY) {
    const float w = screenWidth();
    const float period = GameUtility::getRandom() * 0.5f + 3.5f;
    outer->init(newX, newY, 0, w * 0.5f, 1, period);
    // Reads the outer ring's real width, so it must follow the outer init; 320 gives an inner ring
    // of 256.
    inner->init(newX, newY, 90, outer->getRing()->getRealWidth() * 0.8f, 2, period);
    x = newX;
    y = newY;
}

float TwoCircle::getHeight() {
    const float height = outer->getHeight();
    stage::logAt(stage::LogLevel::kDebug, "GET HEIGHT %f ", height);
    return height * 1.2f;
}
