#pragma once

#include "action/PathActions.h"
#include "base/Geometry.h"

namespace stage {

// A cubic Bezier curve that starts where the target is: two control points and an end.
struct BezierConfig {
    Point controlPoint1;
    Point controlPoint2;
    Point endPosition;
};

// Moves the target along a cubic Bezier curve whose points are relative to
// the start position. Moves made by others meanwhile add to this one, as
// with MoveBy. Reverse: the same curve run backwards.
class BezierBy : public PathBy {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;

private:
    BezierBy() = default;
    Point offsetAt(float time) const override;
    BezierConfig _config;
};

// Moves the target along a cubic Bezier curve given in the parent's space,
// landing on the end point exactly. No reverse (null).
class BezierTo : public PathTo {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override;

private:
    BezierTo() = default;
    Point endPoint() const override { return _config.endPosition; }
    Point pointAt(const Point& start, float time) const override;
    BezierConfig _config;
};

// The point at `t` of the cubic Bezier curve p0, p1, p2, p3.
Point cubicBezierPoint(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float t);

}  // namespace stage
