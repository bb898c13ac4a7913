/*
 * Moves a node along a cubic Bezier curve, either relative to its position at the start or through
 * points fixed in the parent's space. Both kinds record that position in startWithTarget, which
 * must therefore run before update evaluates the curve.
 */
#include "action/BezierActions.h"

#include "action/Autoreleased.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace stage {

Point cubicBezierPoint(const Point& p0, const Point& p1, const Point& p2, const Point& p3, float t) {
    const float u = 1 - t;
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* action = new BezierBy();
    action->initWithDuration(duration);
    action->_config = config;
    return autoreleased(action);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void BezierBy::update(float time) {
    const BezierConfig& c = _config;
    // Whatever moved the node since the last update shifts the curve's origin: if other code
    // pushed it 10 to the right, the rest of the path runs 10 further right.
    _start += _target->getPosition() - _previous;
    _previous = _start + cubicBezierPoint(Point(), c.controlPoint1, c.controlPoint2, c.endPosition, time);
    _target->setPosition(_previous);
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

BezierBy* BezierBy::reverse() const {
    // Seen from the end, the control points come in the other order.
    const BezierConfig& c = _config;
    // Control points (1,2) and (3,2) with end (4,0) become (-1,2) and (-3,2) with end (-4,0).
    return create(_duration, {c.controlPoint2 - c.endPosition, c.controlPoint1 - c.endPosition, -c.endPosition});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(duration);
    action->_config = config;
    return autoreleased(action);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void BezierTo::update(float time) {
    const BezierConfig& c = _config;
    // At 1 the end point is used as given, free of rounding from the curve sum.
    _target->setPosition(time == 1 ? c.endPosition
                                   : cubicBezierPoint(_start, c.controlPoint1, c.controlPoint2, c.endPosition, time));
}

BezierTo* BezierTo::clone() const { return create(_duration, _config); }

BezierTo* BezierTo::reverse() const {
    logAt(LogLevel::kWarning, "BezierTo has no reverse");
    return nullptr;
}

}  // namespace stage
