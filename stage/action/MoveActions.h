#pragma once

#include "action/ActionInterval.h"
#include "base/Geometry.h"

namespace stage {

// Moves the target by `delta` from where it is at the start. Moves made by
// others meanwhile (another action, or code) add to this one rather than being
// overwritten. Reverse: MoveBy(-delta).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    MoveBy() = default;
    Point _delta;
    Point _start;
    Point _previous;  // where this action last put the target
};

// Moves the target to `position`, landing on it exactly. No reverse (null).
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    // Moves the end point; a move that has not started yet goes to the new one.
    void setEndPosition(const Point& position) { _end = position; }
    const Point& getEndPosition() const { return _end; }
    void startWithTarget(Node* target) override;
    void update(float time) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    MoveTo() = default;
    Point _end;
    Point _start;
};

}  // namespace stage
