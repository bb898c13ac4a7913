/*
 * Builds a compound obstacle from two parts given the same y, direction and 5 second period, so
 * their relative angle holds while they turn.
 */
#include "SquareLine.h"

#include "Lozenge.h"
#include "ThreeLine.h"

SquareLine::SquareLine() : frame(addPart(new Lozenge())), spinner(addPart(new ThreeLine())) {}

void SquareLine::init(float newY) {
    const float w = screenWidth();
    frame->init(45, w * 0.35f, 20, w * 0.5f, newY, 5, 2);
    spinner->init(w * 0.43f, newY, 2, w * 0.1f, 20, 190, 5);
    x = w * 0.5f;
    y = newY;
}

float SquareLine::getHeight() { return frame->getHeight(); }
