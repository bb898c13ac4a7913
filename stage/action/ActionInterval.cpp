/*
 * Adds up the stepped time and hands it on unclamped, so a long step can pass the duration and
 * leave a leftover.
 */
#include "action/ActionInterval.h"

#include "base/Log.h"

namespace stage {

void ActionInterval::initWithDuration(float duration) {
    // Written as a negation because NaN fails every comparison and would slip through `duration <
    // 0`.
    if (!(duration >= 0)) {
        logAt(LogLevel::kWarning, "action: duration %f is not valid, using 0", static_cast<double>(duration));
        duration = 0;
    }
    _duration = duration;
}

std::nullptr_t ActionInterval::noReverse(const char* kind) {
    logAt(LogLevel::kWarning, "%s has no reverse", kind);
    return nullptr;
}

bool ActionInterval::isDone() const { return _elapsed >= _duration - kActionTimeEpsilon; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    updateTime(_elapsed);
}

}  // namespace stage
