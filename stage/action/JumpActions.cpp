/*
 * Moves the target along a straight line with parabolic hops added to y. jumpOffset() gives the
 * path for both classes. JumpBy shifts its start by whatever others did to the target, while
 * JumpTo works from a fixed start and overwrites such moves.
 */
#include "action/JumpActions.h"

#include <cmath>

#include "action/Autoreleased.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace stage {

namespace {
// Offset from the start at `time` for hops along `delta`.
Point jumpOffset(const Point& delta, float height, unsigned int jumps, float time) {
    // With 3 jumps, time 0.5 gives 1.5 hops: halfway through the second one. With 0 jumps this
    // stays 0 and so does the rise.
    const float hops = time * static_cast<float>(jumps);
    // Each hop is a parabola over its own share of the time: 0 at both ends.
    const float phase = hops - std::floor(hops);
    // The factor 4 makes the peak equal `height`, as 0.5 * 0.5 * 4 is 1.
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

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both start equal, so the first update sees no outside move unless one really happened.
    _start = _previous = target->getPosition();
}

void JumpBy::update(float time) {
    // If something pushed the target by 5 since the last update, the whole remaining path shifts
    // by 5.
    _start += _target->getPosition() - _previous;
    _previous = _start + jumpOffset(_delta, _height, _jumps, time);
    _target->setPosition(_previous);
}

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }

// The height keeps its sign, so the hops still go upwards on the way back.
JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

JumpTo* JumpTo::create(float duration, const Point& position, float height, unsigned int jumps) {
    auto* action = new JumpTo();
    action->initWithDuration(duration);
    action->_end = position;
    action->_height = height;
    action->_jumps = jumps;
    return autoreleased(action);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpTo::update(float time) {
    // The exact end is set directly, because start + (end - start) can miss it by rounding. Eased
    // times above 1 still follow the formula.
    _target->setPosition(time == 1 ? _end : _start + jumpOffset(_end - _start, _height, _jumps, time));
}

JumpTo* JumpTo::clone() const { return create(_duration, _end, _height, _jumps); }

JumpTo* JumpTo::reverse() const {
    logAt(LogLevel::kWarning, "JumpTo has no reverse");
    return nullptr;
}

}  // namespace stage
