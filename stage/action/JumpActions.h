#pragma once

#include "action/ActionInterval.h"
#include "base/Geometry.h"

namespace stage {

// Moves the target by `delta` in `jumps` parabolic hops of `height` each (a
// hop peaks halfway through its share of the time and lands on the line from
// start to end). Moves made by others meanwhile add to this one, as with
// MoveBy. Reverse: JumpBy(-delta) with the same hops.
class JumpBy : public ActionInterval {
public:
    // `jumps` 0 moves straight, like MoveBy.
    static JumpBy* create(float duration, const Point& delta, float height, unsigned int jumps);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

private:
    JumpBy() = default;
    Point _delta;
    Point _start;
    Point _previous;
    float _height = 0;
    unsigned int _jumps = 1;
};

// Jumps to `position`, landing on it exactly. No reverse (null).
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Point& position, float height, unsigned int jumps);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

private:
    JumpTo() = default;
    Point _end;
    Point _start;
    float _height = 0;
    unsigned int _jumps = 1;
};

}  // namespace stage
