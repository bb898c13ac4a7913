/*
 * Joins two Circle objects on one centre into a single obstacle by passing each call on to both,
 * with the outer one alone giving the height.
 */
#include "TwoCircle.h"

#include "Circle.h"
#include "Data/GameUtility.h"
#include "GUI/Image.h"
#include "base/Log.h"

TwoCircle::TwoCircle() : outer(new Circle()), inner(new Circle()) {}

TwoCircle::~TwoCircle() {
    delete outer;
    delete inner;
}

void TwoCircle::init(float newX, float newY) {
    const float w = screenWidth();
    // Drawn once and given to both rings, so they keep the same pace and their relative pattern
    // repeats.
    const float period = GameUtility::getRandom() * 0.5f + 3.5f;
    outer->init(newX, newY, 0, w * 0.5f, 1, period);
    // Must follow outer->init, because the inner size comes from the real width the outer ring has
    // after it.
    inner->init(newX, newY, 90, outer->getRing()->getRealWidth() * 0.8f, 2, period);
    x = newX;
    y = newY;
}

float TwoCircle::getHeight() {
    const float height = outer->getHeight();
    stage::logAt(stage::LogLevel::kDebug, "GET HEIGHT %f ", height);
    return height * 1.2f;
}

void TwoCircle::addToParent(stage::Node* node) {
    outer->addToParent(node);
    inner->addToParent(node);
}

void TwoCircle::update(float dt) {
    outer->update(dt);
    inner->update(dt);
}

bool TwoCircle::checkHit(float ballX, float ballY) {
    return outer->checkHit(ballX, ballY) || inner->checkHit(ballX, ballY);
}

void TwoCircle::setY(float newY) {
    outer->setY(newY);
    inner->setY(newY);
    y = newY;
}

void TwoCircle::remove() {
    inner->remove();
    outer->remove();
}
