/*
 * Both actions evaluate the same cubic formula and differ in their frame: BezierBy yields offsets
 * from the start, BezierTo yields points from absolute control points and the start it is given.
 */
#include "action/BezierActions.h"

#include "action/Autoreleased.h"

namespace stage {

Point cubicBezierPoint(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float t) {
    const float u = 1 - t;
    // The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. At t = 1, u
    // is 0 and only p3 remains.
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithDuration(duration);
    action->_config = config;
    return autoreleased(action);
}

Point BezierBy::offsetAt(float time) const {
    const BezierConfig& c = _config;
    return cubicBezierPoint(Point(), c.controlPoint1, c.controlPoint2, c.endPosition, time);
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

BezierBy* BezierBy::reverse() const {
    // Seen from the end, the control points come in the other order.
    const BezierConfig& c = _config;
    // Subtracting the end makes it the new origin. On one axis, points 1, 4 and end 10 become -6,
    // -9 and -10.
    return create(_duration, {c.controlPoint2 - c.endPosition, c.controlPoint1 - c.endPosition, -c.endPosition});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration);
    action->_config = config;
    return autoreleased(action);
}

Point BezierTo::pointAt(const Point& start, float time) const {
    const BezierConfig& c = _config;
    return cubicBezierPoint(start, c.controlPoint1, c.controlPoint2, c.endPosition, time);
}

BezierTo* BezierTo::clone() const { return create(_duration, _config); }

BezierTo* BezierTo::reverse() const { return noReverse("BezierTo"); }

}  // namespace stage
