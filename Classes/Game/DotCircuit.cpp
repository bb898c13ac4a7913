/*
 * Runs dots round a path of corners, with each dot's picture holding its current position. One
 * step worked out per frame serves all the dots, and hits are tested against where the pictures
 * now stand.
 */
#include "DotCircuit.h"

#include <algorithm>

#include "GUI/Image.h"
#include "GameGlobals.h"
#include "Logic.h"

// Requests above kMaxDots or kMaxCorners are cut to those limits, and the loops below run on the
// capped counts.
DotCircuit::DotCircuit(int dotsWanted, int cornersWanted)
    : dotCount(std::min(dotsWanted, kMaxDots)), cornerCount(std::min(cornersWanted, kMaxCorners)) {
    for (int i = 0; i < dotCount; ++i) dots[i] = makeImage(kDotPicture, kDotTint);
}

DotCircuit::~DotCircuit() {
    for (int i = 0; i < dotCount; ++i) recycleImage(dots[i], kDotPicture);
}

void DotCircuit::addToParent(stage::Node* node) {
    for (int i = 0; i < dotCount; ++i) attach(node, dots[i], kDotLayer);
}

void DotCircuit::update(float dt) {
    const float step = lapStep(dt);
    for (int i = 0; i < dotCount; ++i) {
        Image* dot = dots[i];
        float px = dot->getPositionX();
        float py = dot->getPositionY();
        walk(px, py, step);
        dot->setPos(px, py);
    }
}

bool DotCircuit::checkHit(float ballX, float ballY) {
    for (int i = 0; i < dotCount; ++i) {
        const Image* dot = dots[i];
        const float dist = Logic::getDistance2Point(dot->getPositionX(), dot->getPositionY(), ballX, ballY);
        if (dist < WIDTH / 2 + dot->getRealWidth() / 2) return true;
    }
    return false;
}

void DotCircuit::setY(float newY) {
    // Taken before y changes. Corners and dots shift by the same amount, so the dots stay on their
    // path: going from y 100 to 160 moves a corner at 130 to 190.
    const float delta = newY - y;
    for (int i = 0; i < cornerCount; ++i) corners[i].y += delta;
    for (int i = 0; i < dotCount; ++i) dots[i]->setPositionY(dots[i]->getPositionY() + delta);
    y = newY;
}

void DotCircuit::remove() {
    for (int i = 0; i < dotCount; ++i) detach(dots[i]);
}
