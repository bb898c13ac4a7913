/*
 * Turns three arms about a shared pivot. Each arm's angle lives only in its sprite: update changes
 * it there and checkHit reads it back, so picture and collision agree. init must come before
 * update, which divides by period.
 */
#include "ThreeLine.h"

#include "GameGlobals.h"
#include "Logic.h"
#include "scene/Scale9Sprite.h"

ThreeLine::ThreeLine() {
    for (auto*& arm : arms) arm = makeBar(&kBarTint);
}

ThreeLine::~ThreeLine() {
    for (auto*& arm : arms) stage::releaseAndNull(arm);
}

void ThreeLine::init(float newX, float newY, int newDirection, float length, float thickness, float startAngle,
                     float newPeriod) {
    for (int i = 0; i < kArmCount; ++i) {
        stage::Scale9Sprite* arm = arms[i];
        if (!arm) continue;
        arm->setContentSize(stage::Size(length, thickness));
        // The pivot is the arm's right end, so all arms share one position and turning swings them
        // round it. detectHitArm assumes this anchor.
        arm->setAnchorPoint(stage::Point(1, 0.5f));
        arm->setPosition(newX, newY);
        arm->setRotation(startAngle + 90.0f * i);
    }
    period = newPeriod;
    direction = newDirection;
    x = newX;
    y = newY;
}

float ThreeLine::getHeight() { return arms[0] ? arms[0]->getContentSize().width : 0; }

void ThreeLine::addToParent(stage::Node* node) {
    for (auto* arm : arms) attach(node, arm, kBarLayer);
}

void ThreeLine::update(float dt) {
    // A period of 5 and dt of 0.05 turn the arms by 3.6 degrees.
    const float turn = dt / period * 360;
    for (auto* arm : arms) {
        if (!arm) continue;
        arm->setRotation(direction == 1 ? arm->getRotation() + turn : arm->getRotation() - turn);
    }
}

bool ThreeLine::checkHit(float ballX, float ballY) {
    // Arm 0 supplies the thickness for all, as init sizes them alike; without it nothing is hit.
    if (!arms[0]) return false;
    const float thickness = arms[0]->getContentSize().height;
    for (auto* arm : arms) {
        // The full width is passed, not half, because an arm extends from its end.
        if (arm && Logic::detectHitArm(ballX, ballY, WIDTH, arm->getPositionX(), arm->getPositionY(),
                                       arm->getRotation(), arm->getContentSize().width, thickness)) {
            return true;
        }
    }
    return false;
}

void ThreeLine::setY(float newY) {
    for (auto* arm : arms) {
        if (arm) arm->setPositionY(newY);
    }
    y = newY;
}

void ThreeLine::remove() {
    for (auto* arm : arms) detach(arm);
}
