/*
 * Builds, combines and inverts 2-D transforms and finds the box around a transformed rectangle,
 * returning new values throughout.
 */
#include "base/Geometry.h"

#include <algorithm>

namespace stage {

AffineTransform AffineTransform::rotation(float radians) {
    const float s = std::sin(radians);
    const float co = std::cos(radians);
    return {co, s, -s, co, 0, 0};
}

// A rotated rectangle is no longer axis-aligned, so all four corners are mapped and their extremes
// taken. Mirroring swaps corners but still gives a non-negative size.
Rect AffineTransform::applyToRect(const Rect& r) const {
    const Point p1 = apply({r.getMinX(), r.getMinY()});
    const Point p2 = apply({r.getMaxX(), r.getMinY()});
    const Point p3 = apply({r.getMinX(), r.getMaxY()});
    const Point p4 = apply({r.getMaxX(), r.getMaxY()});
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

// For example, scaling(2, 2).after(translation(3, 0)) has tx = 2 * 3 + 0 * 0 + 0 = 6, because the
// shift is scaled too.
AffineTransform AffineTransform::after(const AffineTransform& f) const {
    return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
            b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return identity();
    const float inv = 1.0f / det;
    // Undoing x' = 2x + 6 (a = d = 2, tx = 6) gives det 4, a = 0.5 and tx = -12 / 4 = -3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace stage
