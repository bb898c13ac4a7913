#include "action/PathActions.h"

#include "scene/Node.h"

namespace stage {

void PathBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void PathBy::update(float time) {
    // Whatever moved the target since the last update moves the path along.
    _start += _target->getPosition() - _previous;
    _previous = _start + offsetAt(time);
    _target->setPosition(_previous);
}

void PathTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void PathTo::update(float time) { _target->setPosition(time == 1 ? endPoint() : pointAt(_start, time)); }

}  // namespace stage
