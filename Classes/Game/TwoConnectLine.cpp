/*
 * Lays out two constructor-made spinners around mid-screen from one random arm length and period.
 */
#include "TwoConnectLine.h"

#include "Data/GameUtility.h"
#include "ThreeLine.h"

TwoConnectLine::TwoConnectLine() : left(addPart(new ThreeLine())), right(addPart(new ThreeLine())) {}

void TwoConnectLine::init(float newY) {
    const float w = screenWidth();
    const float period = GameUtility::getRandom() * 0.5f + 2.15f;
    const float length = w * 0.15f + w * 0.07f * GameUtility::getRandom();
    // With w = 480 and length = 100 the pivots are 200 and 280; the shared period keeps the
    // overlapping sweeps in step.
    left->init(w * 0.5f - length * 0.4f, newY, 2, length, 20, 0, period);
    right->init(w * 0.5f + length * 0.4f, newY, 1, length, 20, 0, period);
    y = newY;
}

float TwoConnectLine::getHeight() {
    const float l = left->getHeight();
    const float r = right->getHeight();
    return (l > r ? l : r) * 1.2f;
}
