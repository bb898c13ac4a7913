#pragma once

#include "action/ActionInterval.h"
#include "base/Geometry.h"

namespace stage {

// What the By and To forms of every move along a path (move, jump, Bezier)
// share. A By form offsets the target from where it stood at the start, and
// moves made by others meanwhile add to it rather than being overwritten; a
// To form goes from the start to an end point and lands on it exactly.
class PathBy : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    PathBy() = default;
    // The offset from the start at `time` (0 to 1).
    virtual Point offsetAt(float time) const = 0;

private:
    Point _start;
    Point _previous;  // where this action last put the target
};

class PathTo : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    PathTo() = default;
    // Where the path ends.
    virtual Point endPoint() const = 0;
    // The point at `time` (0 to 1) of the path from `start`.
    virtual Point pointAt(const Point& start, float time) const = 0;

private:
    Point _start;
};

}  // namespace stage
