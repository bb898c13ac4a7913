/*
 * Slides the target along a straight line. MoveBy tracks where it last put the target, so two of
 * them can run at once and add up. MoveTo computes each position from its start and end alone, so
 * moves made by others are lost at its next update.
 */
#include "action/MoveActions.h"

#include "action/Autoreleased.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace stage {

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->_delta = delta;
    return autoreleased(action);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void MoveBy::update(float time) {
    // Whatever moved the target since the last update moves the path along.
    _start += _target->getPosition() - _previous;
    // With a delta of 100 from 0 and an outside push of 10, time 0.5 puts the target at 60.
    _previous = _start + _delta * time;
    _target->setPosition(_previous);
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }

MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->_end = position;
    return autoreleased(action);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

// _end is read at each update, so changing it during a run makes the target jump onto the line to
// the new end.
void MoveTo::update(float time) { _target->setPosition(time == 1 ? _end : _start + (_end - _start) * time); }

MoveTo* MoveTo::clone() const { return create(_duration, _end); }

MoveTo* MoveTo::reverse() const {
    logAt(LogLevel::kWarning, "MoveTo has no reverse");
    return nullptr;
}

}  // namespace stage
