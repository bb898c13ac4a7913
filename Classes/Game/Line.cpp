/*
 * Wraps one bar sprite that an engine action turns, so there is no per-frame update here. The
 * sprite holds the live position and rotation, and checkHit reads them back from it on each call.
 * Without a bar picture the calls do nothing or answer no hit.
 */
#include "Line.h"

#include "GameGlobals.h"
#include "Logic.h"
#include "action/Repeat.h"
#include "action/RotateActions.h"
#include "scene/Scale9Sprite.h"

Line::Line() : bar(makeBar(nullptr)) {}

Line::~Line() { stage::releaseAndNull(bar); }

void Line::init(float newX, float newY, float rotation, float width, float height, int direction, float period) {
    x = newX;
    y = newY;
    if (!bar) return;
    bar->setContentSize(stage::Size(width, height));
    bar->setPosition(newX, newY);
    bar->setRotation(rotation);
    const float turn = direction == 1 ? 360.0f : -360.0f;
    bar->runAction(stage::RepeatForever::create(stage::RotateBy::create(period, turn)));
}

float Line::getHeight() { return bar ? bar->getContentSize().width : 0; }

void Line::addToParent(stage::Node* node) { attach(node, bar, kBarLayer); }

bool Line::checkHit(float ballX, float ballY) {
    if (!bar) return false;
    const stage::Size& size = bar->getContentSize();
    // detectHitBar measures from the bar's middle, hence half the width: a 200 wide bar reaches
    // 100 each way.
    return Logic::detectHitBar(ballX, ballY, WIDTH, bar->getPositionX(), bar->getPositionY(), bar->getRotation(),
                               size.width * 0.5f, size.height);
}

void Line::setY(float newY) {
    if (bar) bar->setPositionY(newY);
    y = newY;
}

void Line::remove() { detach(bar); }
