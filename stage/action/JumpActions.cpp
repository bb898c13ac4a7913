/*
 * Computes hopping paths from one shared formula, used both for a move by an offset and for a move
 * to a fixed point. The path base classes record where the target stood and write its position;
 * this code supplies the displacement at a time from 0 to 1. Clones and reverses go through the
 * factories, so they copy settings but no progress.
 */
#include "action/JumpActions.h"

#include <cmath>

#include "action/Autoreleased.h"

namespace stage {

namespace {
// Offset from the start at `time` for hops along `delta`.
Point jumpOffset(const Point& delta, float height, unsigned int jumps, float time) {
    const float hops = time * static_cast<float>(jumps);
    // Each hop is a parabola over its own share of the time: 0 at both ends.
    const float phase = hops - std::floor(hops);
    // The 4 makes the peak equal `height`, as phase * (1 - phase) tops out at 0.25. With 2 jumps,
    // time 0.25 gives phase 0.5, the top of the first hop.
    const float rise = height * 4 * phase * (1 - phase);
    return {delta.x * time, delta.y * time + rise};
}
}  // namespace

JumpBy* JumpBy::create(float duration, const Point& delta, float height, unsigned int jumps) {
    auto* action = new JumpBy();
    action->initWithDuration(duration);
    action->_delta = delta;
    action->_height = height;
    action->_jumps = jumps;
    return autoreleased(action);
}

Point JumpBy::offsetAt(float time) const { return jumpOffset(_delta, _height, _jumps, time); }

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }

JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Point& position, float height, unsigned int jumps) {
    auto* action = new JumpTo();
    action->initWithDuration(duration);
    action->_end = position;
    action->_height = height;
    action->_jumps = jumps;
    return autoreleased(action);
}

Point JumpTo::pointAt(const Point& start, float time) const {
    return start + jumpOffset(_end - start, _height, _jumps, time);
}

JumpTo* JumpTo::clone() const { return create(_duration, _end, _height, _jumps); }

JumpTo* JumpTo::reverse() const { return noReverse("JumpTo"); }

}  // namespace stage
