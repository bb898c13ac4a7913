#pragma once

#include "base/Geometry.h"

namespace stage {
class Node;
}

// Free geometry helpers of the skeletal runtime. Angles in radians.

// Converts `point` (world space) into the node's space, stored in localOut, and
// tells whether it lies in the rectangle (0, 0) to the content size. False for null.
bool isSpriteContainPoint(const stage::Node* sprite, const stage::Point& point, stage::Point& localOut);
bool isSpriteContainPoint(const stage::Node* sprite, const stage::Point& point);
// Quadratic Bezier point: (1-t)^2 p0 + 2t(1-t) p1 + t^2 p2.
stage::Point bezierTo(float t, const stage::Point& p0, const stage::Point& p1, const stage::Point& p2);
// Cubic Bezier point: (1-t)^3 p0 + 3t(1-t)^2 p1 + 3t^2(1-t) p2 + t^3 p3.
stage::Point bezierTo(float t, const stage::Point& p0, const stage::Point& p1, const stage::Point& p2,
                      const stage::Point& p3);
// centre + radius (cos a, sin a) with a = angularSpeed t + startAngle.
stage::Point circleTo(float t, const stage::Point& centre, float radius, float startAngle, float angularSpeed);
// |value| with whole periods removed, with value's sign (fmod). value itself
// when period is 0 or not finite.
float getBlance(float value, float period);
// Even-odd crossing test of (x, y) against the polygon of n vertices; false for n < 3.
bool pnpoly(int n, const float* xs, const float* ys, float x, float y);
