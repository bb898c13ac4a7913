#pragma once

#include "action/PathActions.h"
#include "base/Geometry.h"

namespace stage {

// Moves the target by `delta` from where it is at the start. Moves made by
// others meanwhile (another action, or code) add to this one rather than being
// overwritten. Reverse: MoveBy(-delta).
class MoveBy : public PathBy {
public:
    static MoveBy* create(float duration, const Point& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

private:
    MoveBy() = default;
    Point offsetAt(float time) const override { return _delta * time; }
    Point _delta;
};

// Moves the target to `position`, landing on it exactly. No reverse (null).
class MoveTo : public PathTo {
public:
    static MoveTo* create(float duration, const Point& position);
    // Moves the end point; a move that has not started yet goes to the new one.
    void setEndPosition(const Point& position) { _end = position; }
    const Point& getEndPosition() const { return _end; }
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    MoveTo() = default;
    Point endPoint() const override { return _end; }
    Point pointAt(const Point& start, float time) const override { return start + (_end - start) * time; }
    Point _end;
};

}  // namespace stage
