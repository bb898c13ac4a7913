#pragma once

#include "action/PathActions.h"
#include "base/Geometry.h"

namespace stage {

// Moves the target by `delta` in `jumps` parabolic hops of `height` each (a
// hop peaks halfway through its share of the time and lands on the line from
// start to end). Moves made by others meanwhile add to this one, as with
// MoveBy. Reverse: JumpBy(-delta) with the same hops.
class JumpBy : public PathBy {
public:
    // `jumps` 0 moves straight, like MoveBy.
    static JumpBy* create(float duration, const Point& delta, float height, unsigned int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

private:
    JumpBy() = default;
    Point offsetAt(float time) const override;
    Point _delta;
    float _height = 0;
    unsigned int _jumps = 1;
};

// Jumps to `position`, landing on it exactly. No reverse (null).
class JumpTo : public PathTo {
public:
    static JumpTo* create(float duration, const Point& position, float height, unsigned int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

private:
    JumpTo() = default;
    Point endPoint() const override { return _end; }
    Point pointAt(const Point& start, float time) const override;
    Point _end;
    float _height = 0;
    unsigned int _jumps = 1;
};

}  // namespace stage
