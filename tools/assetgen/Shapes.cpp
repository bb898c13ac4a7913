/*
 * Describes geometry as closures: a shape maps a point to a signed distance, negative inside, zero
 * on the edge and positive outside. Each function captures its parameters by value, and the
 * combinators move whole shapes into a new closure, so shapes nest freely and outlive the
 * arguments they were built from. The gradients return paints in the same form, turning a position
 * into a mix of two colours.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace shapes {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float length(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

Shape circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return length(x - cx, y - cy) - radius; };
}

Shape ring(float cx, float cy, float outer, float inner) {
    return [=](float x, float y) {
        float d = length(x - cx, y - cy);
        // The larger distance wins: for radii 10 and 8, a point 9 from the centre gives max(-1,
        // -1) = -1, inside the band, and one 7 away gives max(-3, 1) = 1, in the hole.
        return std::max(d - outer, inner - d);
    };
}

Shape roundedBox(float cx, float cy, float hw, float hh, float radius) {
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - (hw - radius);
        float qy = std::fabs(y - cy) - (hh - radius);
        // Past a corner of the inner box the first term is the distance to the corner's centre;
        // within that box it is zero and the second term, negative, finds the nearest side. With
        // half sizes 10 and radius 2 the centre gives 0 - 8 - 2 = -10.
        return length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape segment(float ax, float ay, float bx, float by, float halfWidth) {
    return [=](float x, float y) {
        float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        float lengthSquared = dx * dx + dy * dy;
        // Clamping to the two ends makes them round; when both ends coincide, t stays 0 and the
        // shape is a disc around a.
        float t = lengthSquared > 0 ? std::clamp((px * dx + py * dy) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        return length(px - dx * t, py - dy * t) - halfWidth;
    };
}

Shape polygon(std::vector<Point> points) {
    return [points = std::move(points)](float x, float y) {
        // Nearest edge for the size, crossings for the sign.
        float best = 1e30f;
        bool inside = false;
        size_t n = points.size();
        // Starting j at the last point adds the closing edge from last to first.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            auto [ax, ay] = points[j];
            auto [bx, by] = points[i];
            float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
            float lengthSquared = ex * ex + ey * ey;
            float t = lengthSquared > 0 ? std::clamp((wx * ex + wy * ey) / lengthSquared, 0.0f, 1.0f) : 0.0f;
            float dx = wx - ex * t, dy = wy - ey * t;
            best = std::min(best, dx * dx + dy * dy);
            // The first test is false for a horizontal edge, so ey is never zero in the division;
            // its one-sided comparison also keeps a corner shared by two edges from being counted
            // wrongly.
            if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
        }
        float d = std::sqrt(best);
        return inside ? -d : d;
    };
}

Shape star(float cx, float cy, float outer, float inner, int points, float angle, float rounding) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i) {
        // The corners are pulled in by the rounding that grow() adds back: outer 22 with rounding
        // 2 puts the tips at 20, and they reach 22 again.
        float r = (i % 2 == 0 ? outer : inner) - rounding;
        float a = (angle + 180.0f * i / points) * kDegrees;
        corners.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return grow(polygon(std::move(corners)), rounding);
}

Shape arc(float cx, float cy, float radius, float angle, float halfAngle, float halfWidth) {
    float mid = angle * kDegrees;
    float half = halfAngle * kDegrees;
    float e0x = cx + radius * std::cos(mid - half), e0y = cy + radius * std::sin(mid - half);
    float e1x = cx + radius * std::cos(mid + half), e1y = cy + radius * std::sin(mid + half);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        // Angle of the point from the arc's middle, in -pi..pi.
        float a = std::atan2(dy, dx) - mid;
        // Wraps the difference, so that a point at -170 degrees and a middle at 170 are 20 degrees
        // apart, not 340.
        a = std::remainder(a, 2 * std::numbers::pi_v<float>);
        if (std::fabs(a) <= half) return std::fabs(length(dx, dy) - radius) - halfWidth;
        return std::min(length(x - e0x, y - e0y), length(x - e1x, y - e1y)) - halfWidth;
    };
}

Shape halfPlane(float x0, float y0, float nx, float ny) {
    // Dividing by the length turns the result into pixels, so the normal may have any length but
    // zero.
    float n = length(nx, ny);
    return [=](float x, float y) { return ((x - x0) * nx + (y - y0) * ny) / n; };
}

Shape unite(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
    // Negating b swaps its inside and outside, so this is a intersected with everything that is
    // not b.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape grow(Shape a, float d) {
    return [a = std::move(a), d](float x, float y) { return a(x, y) - d; };
}

Shape moved(Shape a, float dx, float dy) {
    return [a = std::move(a), dx, dy](float x, float y) { return a(x - dx, y - dy); };
}

}  // namespace shapes

Paint linearGradient(float x0, float y0, const Colour& a, float x1, float y1, const Colour& b) {
    float dx = x1 - x0, dy = y1 - y0;
    float lengthSquared = dx * dx + dy * dy;
    return [=](float x, float y) {
        // t is 0 at the first point and 1 at the second, and goes to mixColour() unclamped;
        // coinciding points give a everywhere.
        float t = lengthSquared > 0 ? ((x - x0) * dx + (y - y0) * dy) / lengthSquared : 0.0f;
        return mixColour(a, b, t);
    };
}

Paint radialGradient(float cx, float cy, float radius, const Colour& a, const Colour& b) {
    return [=](float x, float y) {
        float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
        return mixColour(a, b, radius > 0 ? d / radius : 1.0f);
    };
}

}  // namespace assetgen
