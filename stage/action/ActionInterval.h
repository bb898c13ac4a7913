#pragma once

#include <cstddef>

#include "action/Action.h"

namespace stage {

// An action spread over its duration. Time is kept in double precision: after
// steps that add up to t seconds the target shows the state at t, the first
// step counting in full (the manager never steps an action in the update that
// added it). A zero duration finishes on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

    // Done once the elapsed time reaches the duration (within kActionTimeEpsilon).
    bool isDone() const override;
    // Resets the elapsed time to zero.
    void startWithTarget(Node* target) override;
    // Adds `dt` to the elapsed time and applies the state there (updateTime).
    void step(float dt) override;

    // Seconds stepped since the start.
    double getElapsed() const { return _elapsed; }
    // Seconds stepped beyond the end, for the next action in line (meaningful
    // once done; can be a hair below zero when the end was met within epsilon).
    double getLeftover() const { return _elapsed - _duration; }

protected:
    ActionInterval() = default;
    // Sets the duration; a negative or NaN one becomes 0 with a warning.
    void initWithDuration(float duration);
    // The reverse of an action that has none: "<kind> has no reverse" logged, null.
    static std::nullptr_t noReverse(const char* kind);

    double _elapsed = 0;
};

}  // namespace stage
