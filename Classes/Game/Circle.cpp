/*
 * Implements a ring that an endless engine action turns, so nothing here advances the angle. A hit
 * test reads the picture's current position, width and rotation, checks the ring band first, then
 * turns the ball's offset into an angle and asks whether the open quarter covers it.
 */
#include "Circle.h"

#include <cmath>

#include "GUI/Image.h"
#include "GameGlobals.h"
#include "Logic.h"
#include "action/Repeat.h"
#include "action/RotateActions.h"

Circle::Circle() : ring(makeImage(kPicture, kRingTint)) {}

// Removed rings wait in the pool for the next ring obstacle, which then builds no node.
Circle::~Circle() { recycleImage(ring, kPicture); }

void Circle::init(float newX, float newY, float angle, float diameter, int direction, float period) {
    ring->setWidth(diameter);
    ring->setHeight(diameter);
    ring->setPos(newX, newY);
    ring->setRotation(angle);
    x = newX;
    y = newY;
    const float turn = direction == 1 ? 360.0f : -360.0f;
    ring->runAction(stage::RepeatForever::create(stage::RotateBy::create(period, turn)));
}

float Circle::getHeight() { return ring->getRealHeight() * 0.5f; }

void Circle::addToParent(stage::Node* node) { attach(node, ring, kRingLayer); }

bool Circle::checkHit(float ballX, float ballY) {
    return hitRing(ballX, ballY, ring->getPositionX(), ring->getPositionY(), ring->getRealWidth(), ring->getRotation());
}

void Circle::setY(float newY) {
    ring->setPositionY(newY);
    y = newY;
}

void Circle::remove() { detach(ring); }

float Circle::ballAngle(float ballX, float ballY, float cx, float cy) {
    const double dx = static_cast<double>(ballX) - cx;
    const double dy = static_cast<double>(ballY) - cy;
    float g = static_cast<float>(std::atan(dx / dy) * 180 / 3.14);
    // atan alone cannot tell opposite quadrants apart, so the signs of the offsets choose the
    // correction. An offset of (10, 10) gives about 45 and becomes 225; (10, -10) becomes 315,
    // (-10, 10) becomes 135 and (-10, -10) stays 45.
    if (ballX >= cx && ballY >= cy) {
        g = std::fabs(g) + 180;
    } else if (ballX >= cx) {
        g = 90 - std::fabs(g) + 270;
    } else if (ballY >= cy) {
        g = 90 - std::fabs(g) + 90;
    } else {
        g = std::fabs(g);
    }
    return g;
}

bool Circle::inOpening(float g, float rotation) {
    // fmod before truncating gives the same 0..359 as truncating first, without
    // overflowing the int for a ring that has turned for a very long time.
    int h = std::isfinite(rotation) ? static_cast<int>(std::fmod(rotation, 360.0f)) : 0;
    // fmod keeps the sign, so a ring turned anticlockwise can arrive negative: -30 becomes 330.
    if (h < 0) h += 360;
    const int l = (h + 90) % 360;
    const int m = (h + 180) % 360;
    // With h = 300 the opening is the plain span from 30 to 120. With h = 200 it runs from 290
    // through 0 to 20, so the test splits into two ranges.
    if (m >= 90) return l < g && g < m;
    return g < m || g >= l;
}

bool Circle::hitRing(float ballX, float ballY, float cx, float cy, float diameter, float rotation) {
    if (!Logic::detectHitCircle(ballX, ballY, WIDTH, cx, cy, diameter)) return false;
    return !inOpening(ballAngle(ballX, ballY, cx, cy), rotation);
}
