/*
 * Joins a frame and a spinner into one obstacle by forwarding each call to both; a hit on either
 * counts. It keeps no turning state of its own.
 */
#include "SquareLine.h"

#include "Lozenge.h"
#include "ThreeLine.h"

SquareLine::SquareLine() : frame(new Lozenge()), spinner(new ThreeLine()) {}

SquareLine::~SquareLine() {
    delete frame;
    delete spinner;
}

void SquareLine::init(float newY) {
    const float w = screenWidth();
    // Direction 2 is simply not 1, so anticlockwise. For W = 400 the sides are 140, the arms 40,
    // and the pivot lies 28 left of the frame's centre.
    frame->init(45, w * 0.35f, 20, w * 0.5f, newY, 5, 2);
    spinner->init(w * 0.43f, newY, 2, w * 0.1f, 20, 190, 5);
    x = w * 0.5f;
    y = newY;
}

float SquareLine::getHeight() { return frame->getHeight(); }

void SquareLine::addToParent(stage::Node* node) {
    frame->addToParent(node);
    spinner->addToParent(node);
}

void SquareLine::update(float dt) {
    spinner->update(dt);
    frame->update(dt);
}

bool SquareLine::checkHit(float ballX, float ballY) {
    return spinner->checkHit(ballX, ballY) || frame->checkHit(ballX, ballY);
}

void SquareLine::setY(float newY) {
    frame->setY(newY);
    spinner->setY(newY);
    y = newY;
}

void SquareLine::remove() {
    frame->remove();
    spinner->remove();
}
