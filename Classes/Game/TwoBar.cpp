/*
 * Animates a pair of doors whose whole state is the bars' own x positions plus the opening flag.
 * init shuts them and sets the travel, update moves both by equal steps and flips the flag at
 * either end, and setY changes only the height, so a slide carries on undisturbed. Either bar may
 * be null: update then does nothing, while the other methods here that read or place a bar test
 * each one separately.
 */
#include "TwoBar.h"

#include "GameGlobals.h"
#include "Logic.h"
#include "scene/Scale9Sprite.h"

TwoBar::TwoBar() : left(makeBar(&kDoorTint)), right(makeBar(&kDoorTint)) {}

TwoBar::~TwoBar() {
    stage::releaseAndNull(left);
    stage::releaseAndNull(right);
}

void TwoBar::init(float newY, float newGap, float thickness, float newPeriod) {
    const float w = screenWidth();
    if (left) {
        left->setContentSize(stage::Size(w * 0.5f, thickness));
        left->setPosition(w * 0.25f, newY);
    }
    if (right) {
        right->setContentSize(stage::Size(w * 0.5f, thickness));
        right->setPosition(w * 0.75f, newY);
    }
    gap = newGap;
    period = newPeriod;
    opening = true;
    y = newY;
}

float TwoBar::getHeight() { return left ? left->getContentSize().height * 2.5f : 0; }

void TwoBar::addToParent(stage::Node* node) {
    attach(node, left, kBarLayer);
    attach(node, right, kBarLayer);
}

void TwoBar::update(float dt) {
    if (!left || !right) return;
    const float w = screenWidth();
    const float step = dt / period * gap / 2;
    if (opening) {
        left->setPositionX(left->getPositionX() - step);
        right->setPositionX(right->getPositionX() + step);
        // The centres are half a screen apart when shut and gap more when open. With w 640 and gap
        // 200 they go from 160 and 480 to 60 and 580, a distance of 520.
        if (right->getPositionX() - left->getPositionX() >= gap + w * 0.5f) {
            opening = false;
            // Setting the exact end position drops the overshoot, so uneven frame times can't add
            // up to a drift over many cycles.
            left->setPositionX(w * 0.5f - gap * 0.5f - w * 0.25f);
            right->setPositionX(w * 0.5f + gap * 0.5f + w * 0.25f);
        }
    } else {
        left->setPositionX(left->getPositionX() + step);
        right->setPositionX(right->getPositionX() - step);
        if (right->getPositionX() - left->getPositionX() <= w * 0.5f) {
            opening = true;
            left->setPositionX(w * 0.25f);
            right->setPositionX(w * 0.75f);
        }
    }
}

bool TwoBar::checkHit(float ballX, float ballY) {
    for (const stage::Scale9Sprite* bar : {left, right}) {
        if (!bar) continue;
        const stage::Size& size = bar->getContentSize();
        if (Logic::detectHitBar(ballX, ballY, WIDTH, bar->getPositionX(), bar->getPositionY(), bar->getRotation(),
                                size.width * 0.5f, size.height)) {
            return true;
        }
    }
    return false;
}

void TwoBar::setY(float newY) {
    if (left) left->setPositionY(newY);
    if (right) right->setPositionY(newY);
    y = newY;
}

void TwoBar::remove() {
    detach(left);
    detach(right);
}
