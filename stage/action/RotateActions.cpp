/*
 * Turns a node by interpolating from the rotation read at the start. The absolute form reuses the
 * relative one: it works out its turn once the start is known, then lets the base update apply it.
 */
#include "action/RotateActions.h"

#include <cmath>

#include "action/Autoreleased.h"
#include "scene/Node.h"

namespace stage {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->_turn = degrees;
    return autoreleased(action);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float time) { _target->setRotation(_start + _turn * time); }

RotateBy* RotateBy::clone() const { return create(_duration, _turn); }

RotateBy* RotateBy::reverse() const { return create(_duration, -_turn); }

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->_end = degrees;
    return autoreleased(action);
}

void RotateTo::startWithTarget(Node* target) {
    // Must come first: it reads `_start`, which the turn depends on.
    RotateBy::startWithTarget(target);
    // The turn is the difference folded into -180..180; exactly half a turn goes clockwise.
    float turn = std::fmod(_end - _start, 360.0f);
    // From 350 to 10 the difference is -340, which becomes a turn of 20.
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    _turn = turn;
}

void RotateTo::update(float time) {
    // The turn may end a whole circle away from `_end`: 350 plus 20 is 370, not 10.
    if (time == 1) {
        _target->setRotation(_end);
    } else {
        RotateBy::update(time);
    }
}

RotateTo* RotateTo::clone() const { return create(_duration, _end); }

RotateTo* RotateTo::reverse() const { return noReverse("RotateTo"); }

}  // namespace stage
