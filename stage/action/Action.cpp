/*
 * Supplies the default life cycle of an action and turns seconds since the start into the 0 to 1
 * fraction that update takes.
 */
#include "action/Action.h"

namespace stage {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    _originalTarget = _target = target;
    ++_runCount;
}

void Action::stop() {
    _target = nullptr;
    ++_runCount;
}

void Action::step(float) {}

void Action::update(float) {}

void FiniteTimeAction::updateTime(double seconds) {
    // Testing the duration first keeps a zero length away from the division below. With 2 seconds,
    // 0.5 gives update(0.25) and 1.9999995 already gives update(1).
    if (_duration <= kActionTimeEpsilon || seconds >= _duration - kActionTimeEpsilon) {
        update(1);
    } else if (seconds <= 0) {
        update(0);
    } else {
        update(static_cast<float>(seconds / _duration));
    }
}

}  // namespace stage
