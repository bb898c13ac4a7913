/*
 * Keeps two angles for each bar: the sprite's own rotation, clockwise, and in angles[] the
 * direction from the centre to the bar's middle, anticlockwise. A turn therefore adds to one and
 * subtracts the same amount from the other, which keeps the rhombus rigid. updatePos derives the
 * sprite positions from the centre and angles[], so whatever changes either must call it
 * afterwards. init must come before update, which divides by period.
 */
#include "Lozenge.h"

#include <cmath>

#include "GameGlobals.h"
#include "Logic.h"
#include "scene/Scale9Sprite.h"

Lozenge::Lozenge() {
    for (auto*& bar : bars) bar = makeBar(&kBarTint);
}

Lozenge::~Lozenge() {
    for (auto*& bar : bars) stage::releaseAndNull(bar);
}

void Lozenge::init(float newBaseAngle, float newLength, float newThickness, float newCentreX, float newCentreY,
                   float newPeriod, int newDirection) {
    baseAngle = newBaseAngle;
    length = newLength;
    thickness = newThickness;
    centreX = newCentreX;
    centreY = newCentreY;
    period = newPeriod;
    direction = newDirection;
    x = centreX;
    y = centreY;
    // Opposite sides are parallel, so they share a rotation. At 45 degrees bar 0 slopes down to
    // the right and bar 1 up to the right.
    const float rotations[kBarCount] = {baseAngle, -baseAngle, baseAngle, -baseAngle};
    for (int i = 0; i < kBarCount; ++i) {
        if (!bars[i]) continue;
        bars[i]->setContentSize(stage::Size(length, thickness));
        bars[i]->setRotation(rotations[i]);
    }
    // Bars 0 to 3 sit upper right, lower right, lower left and upper left: 45, -45, -135 and 135
    // degrees for a base angle of 45.
    angles[0] = baseAngle;
    angles[1] = -baseAngle;
    angles[2] = baseAngle - 180;
    angles[3] = 180 - baseAngle;
    if (bars[0]) bars[0]->setVisible(false);
    updatePos();
}

void Lozenge::updatePos() {
    for (int i = 0; i < kBarCount; ++i) {
        if (!bars[i]) continue;
        const double a = angles[i] * 3.14 / 180;
        bars[i]->setPosition(static_cast<float>(centreX + std::cos(a) * length / 2),
                             static_cast<float>(centreY + std::sin(a) * length / 2));
    }
}

// Length 100 at 45 degrees gives about 113, less than the 141 from corner to corner.
float Lozenge::getHeight() { return static_cast<float>(length / std::cos(baseAngle * 3.14 / 180) * 0.8); }

void Lozenge::addToParent(stage::Node* node) {
    for (auto* bar : bars) attach(node, bar, kBarLayer);
}

void Lozenge::update(float dt) {
    const float turn = dt / period * 360;
    for (int i = 0; i < kBarCount; ++i) {
        if (direction == 1) {
            if (bars[i]) bars[i]->setRotation(bars[i]->getRotation() + turn);
            angles[i] -= turn;
        } else {
            if (bars[i]) bars[i]->setRotation(bars[i]->getRotation() - turn);
            angles[i] += turn;
        }
    }
    // Each bar's place depends only on its own angle, so one pass after the
    // loop puts every bar where a pass after each bar would.
    updatePos();
}

bool Lozenge::checkHit(float ballX, float ballY) {
    // Bar 0 keeps turning with the others although hidden; testing it would close the opening.
    for (int i = 1; i < kBarCount; ++i) {
        const stage::Scale9Sprite* bar = bars[i];
        if (bar && Logic::detectHitBar(ballX, ballY, WIDTH, bar->getPositionX(), bar->getPositionY(),
                                       bar->getRotation(), bar->getContentSize().width * 0.5f, thickness)) {
            return true;
        }
    }
    return false;
}

void Lozenge::setY(float newY) {
    centreY = newY;
    y = newY;
    // The bars go straight back around the new centre, so the figure is never
    // seen collapsed onto the centre line before the next update.
    updatePos();
}

void Lozenge::remove() {
    for (auto* bar : bars) detach(bar);
}
