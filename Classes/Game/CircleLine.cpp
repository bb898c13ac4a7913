/*
 * Joins a Circle and a ThreeLine into one obstacle by passing each call to both; touching either
 * is a hit.
 */
#include "CircleLine.h"

#include "Circle.h"
#include "ThreeLine.h"

CircleLine::CircleLine() : circle(new Circle()), spinner(new ThreeLine()) {}

CircleLine::~CircleLine() {
    delete circle;
    delete spinner;
}

void CircleLine::init(float newY) {
    const float w = screenWidth();
    x = w * 0.5f;
    y = newY;
    // At a width of 480 the ring is 192 across at x 240, while the spinner pivots at 206.4, left
    // of the middle.
    circle->init(w * 0.5f, newY, 0, w * 0.4f, 2, 4);
    spinner->init(w * 0.43f, newY, 2, w * 0.1f, 20, 130, 4);
}

// The ring's radius covers the spinner too: 96 against arms of 48 at that width.
float CircleLine::getHeight() { return circle->getHeight(); }

void CircleLine::addToParent(stage::Node* node) {
    circle->addToParent(node);
    spinner->addToParent(node);
}

void CircleLine::update(float dt) {
    spinner->update(dt);
    circle->update(dt);
}

bool CircleLine::checkHit(float ballX, float ballY) {
    return spinner->checkHit(ballX, ballY) || circle->checkHit(ballX, ballY);
}

void CircleLine::setY(float newY) {
    circle->setY(newY);
    spinner->setY(newY);
    y = newY;
}

void CircleLine::remove() {
    circle->remove();
    spinner->remove();
}
