/*
 * Runs two ThreeLine spinners as one obstacle, sharing one period and arm length so that they stay
 * in step.
 */
#include "TwoConnectLine.h"

#include "Data/GameUtility.h"
#include "ThreeLine.h"

TwoConnectLine::TwoConnectLine() : left(new ThreeLine()), right(new ThreeLine()) {}

TwoConnectLine::~TwoConnectLine() {
    delete left;
    delete right;
}

void TwoConnectLine::init(float newY) {
    const float w = screenWidth();
    const float period = GameUtility::getRandom() * 0.5f + 2.15f;
    const float length = w * 0.15f + w * 0.07f * GameUtility::getRandom();
    // Pivots are 0.4 of an arm either side of the middle. With w 640 and a second draw of 0.5, the
    // arm is 118.4 and the pivots are 272.64 and 367.36, which is 94.72 apart and less than one
    // arm, so the swept areas overlap.
    left->init(w * 0.5f - length * 0.4f, newY, 2, length, 20, 0, period);
    right->init(w * 0.5f + length * 0.4f, newY, 1, length, 20, 0, period);
    y = newY;
}

float TwoConnectLine::getHeight() {
    const float l = left->getHeight();
    const float r = right->getHeight();
    return (l > r ? l : r) * 1.2f;
}

void TwoConnectLine::addToParent(stage::Node* node) {
    left->addToParent(node);
    right->addToParent(node);
}

void TwoConnectLine::update(float dt) {
    left->update(dt);
    right->update(dt);
}

bool TwoConnectLine::checkHit(float ballX, float ballY) {
    return left->checkHit(ballX, ballY) || right->checkHit(ballX, ballY);
}

void TwoConnectLine::setY(float newY) {
    left->setY(newY);
    right->setY(newY);
    y = newY;
}

void TwoConnectLine::remove() {
    left->remove();
    right->remove();
}
