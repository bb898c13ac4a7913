#pragma once

#include <utility>
#include <vector>

#include "Canvas.h"

namespace assetgen {

// Distance shapes for a Canvas, in picture pixels (x right, y down). Angles in degrees,
// measured clockwise on the picture from the +x axis (because y points down).
namespace shapes {

using Point = std::pair<float, float>;

Shape circle(float cx, float cy, float radius);
// The band between two radii.
Shape ring(float cx, float cy, float outer, float inner);
// A rectangle of half sizes hw, hh centred at (cx, cy) with corners rounded by radius.
Shape roundedBox(float cx, float cy, float hw, float hh, float radius);
// A stroke of the given half width from a to b with round ends.
Shape segment(float ax, float ay, float bx, float by, float halfWidth);
// A closed polygon (either winding).
Shape polygon(std::vector<Point> points);
// A star of `points` tips between the two radii, the first tip at `angle`, its edges
// rounded by `rounding` pixels (the radii are the rounded shape's).
Shape star(float cx, float cy, float outer, float inner, int points, float angle, float rounding);
// A circular stroke of the given half width along the arc of `radius` that spans
// `halfAngle` on each side of `angle`, with round ends.
Shape arc(float cx, float cy, float radius, float angle, float halfAngle, float halfWidth);
// The half plane on the side of the line through (x, y) that the normal (nx, ny) points away from.
Shape halfPlane(float x, float y, float nx, float ny);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
// a without b.
Shape subtract(Shape a, Shape b);
// The shape grown by d pixels (shrunk when d < 0).
Shape grow(Shape a, float d);
// The shape moved by (dx, dy).
Shape moved(Shape a, float dx, float dy);

}  // namespace shapes

// A paint that is a linear gradient from colour a at (x0, y0) to b at (x1, y1).
Paint linearGradient(float x0, float y0, const Colour& a, float x1, float y1, const Colour& b);
// A paint that is a radial gradient from a at the centre to b at radius and beyond.
Paint radialGradient(float cx, float cy, float radius, const Colour& a, const Colour& b);

}  // namespace assetgen
