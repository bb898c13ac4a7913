/*
 * Sets a ring and a spinner at one height and leaves motion and hit tests to CompoundEntity, which
 * takes the ring first.
 */
#include "CircleLine.h"

#include "Circle.h"
#include "ThreeLine.h"

CircleLine::CircleLine() : circle(addPart(new Circle())), spinner(addPart(new ThreeLine())) {}

void CircleLine::init(float newY) {
    const float w = screenWidth();
    x = w * 0.5f;
    y = newY;
    circle->init(w * 0.5f, newY, 0, w * 0.4f, 2, 4);
    spinner->init(w * 0.43f, newY, 2, w * 0.1f, 20, 130, 4);
}

float CircleLine::getHeight() { return circle->getHeight(); }
