/*
 * Treats three rings as one obstacle, passing each call on to all of them; touching one ring is a
 * hit.
 */
#include "ThreeCircle.h"

#include "Circle.h"
#include "Data/GameUtility.h"
#include "GUI/Image.h"

ThreeCircle::ThreeCircle() : outer(new Circle()), middle(new Circle()), inner(new Circle()) {}

ThreeCircle::~ThreeCircle() {
    delete outer;
    delete middle;
    delete inner;
}

void ThreeCircle::init(float newX, float newY) {
    const float w = screenWidth();
    // Drawn once and shared: separate periods would let the openings of the outer and middle rings
    // drift apart.
    const float period = GameUtility::getRandom() * 0.5f + 4;
    // The outer ring must be set up first, because the other two are sized from its real width. A
    // real width of 280 gives about 219 and 171.
    outer->init(newX, newY, 0, w * 0.7f, 1, period);
    middle->init(newX, newY, 0, outer->getRing()->getRealWidth() * 0.783f, 1, period);
    inner->init(newX, newY, 90, outer->getRing()->getRealWidth() * 0.61f, 2, period);
    x = newX;
    y = newY;
}

float ThreeCircle::getHeight() { return outer->getHeight() * 1.1f; }

void ThreeCircle::addToParent(stage::Node* node) {
    outer->addToParent(node);
    middle->addToParent(node);
    inner->addToParent(node);
}

void ThreeCircle::update(float dt) {
    outer->update(dt);
    middle->update(dt);
    inner->update(dt);
}

bool ThreeCircle::checkHit(float ballX, float ballY) {
    return outer->checkHit(ballX, ballY) || middle->checkHit(ballX, ballY) || inner->checkHit(ballX, ballY);
}

void ThreeCircle::setY(float newY) {
    outer->setY(newY);
    middle->setY(newY);
    inner->setY(newY);
    y = newY;
}

void ThreeCircle::remove() {
    inner->remove();
    middle->remove();
    outer->remove();
}
