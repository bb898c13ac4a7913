/*
 * Wraps an interval action and passes it each time step multiplied by a factor. Starting, stopping
 * and being done all follow the inner action, which is retained until the wrapper is destroyed.
 */
#include "action/Speed.h"

#include "action/Autoreleased.h"
#include "base/Log.h"

namespace stage {

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) {
        logAt(LogLevel::kError, "Speed: action is null");
        return nullptr;
    }
    auto* result = new Speed();
    assignRetained(result->_inner, action);
    result->_speed = speed;
    return autoreleased(result);
}

Speed::~Speed() { releaseAndNull(_inner); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

// At speed 2 a step of 0.1 s advances the inner action by 0.2 s; at 0 it gets no time.
void Speed::step(float dt) { _inner->step(dt * _speed); }

Speed* Speed::clone() const { return create(_inner->clone(), _speed); }

Speed* Speed::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed ? create(reversed, _speed) : nullptr;
}

}  // namespace stage
