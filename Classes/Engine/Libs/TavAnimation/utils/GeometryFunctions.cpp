/*
 * Stateless helpers for hit testing, curve evaluation and periodic reduction, whose results depend
 * only on the arguments. The two-argument hit test delegates to the three-argument one and drops
 * the local point. The curve functions do not clamp t, so values outside 0 to 1 extrapolate.
 */
#include "Libs/TavAnimation/utils/GeometryFunctions.h"

#include <cmath>

#include "scene/Node.h"

// For a null sprite localOut keeps its old value; otherwise it is written even when the point
// misses.
bool isSpriteContainPoint(const stage::Node* sprite, const stage::Point& point, stage::Point& localOut) {
    if (!sprite) return false;
    localOut = sprite->convertToNodeSpace(point);
    const stage::Size& size = sprite->getContentSize();
    return stage::Rect(0, 0, size.width, size.height).containsPoint(localOut);
}

bool isSpriteContainPoint(const stage::Node* sprite, const stage::Point& point) {
    stage::Point local;
    return isSpriteContainPoint(sprite, point, local);
}

stage::Point bezierTo(float t, const stage::Point& p0, const stage::Point& p1, const stage::Point& p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
}

stage::Point bezierTo(float t, const stage::Point& p0, const stage::Point& p1, const stage::Point& p2,
                      const stage::Point& p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
}

stage::Point circleTo(float t, const stage::Point& centre, float radius, float startAngle, float angularSpeed) {
    const float angle = angularSpeed * t + startAngle;
    return centre + stage::Point(std::cos(angle), std::sin(angle)) * radius;
}

float getBlance(float value, float period) {
    // fmod by zero would give NaN, which would then spread through later angle arithmetic.
    if (period == 0 || !std::isfinite(period)) return value;
    return std::fmod(value, period);
}

bool pnpoly(int n, const float* xs, const float* ys, float x, float y) {
    if (n < 3 || !xs || !ys) return false;
    bool inside = false;
    // j trails i by one and starts at the last vertex, so the closing edge is tested too.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // The straddle test guarantees ys[j] != ys[i] in the division.
        if ((ys[i] > y) != (ys[j] > y) && x < (xs[j] - xs[i]) * (y - ys[i]) / (ys[j] - ys[i]) + xs[i]) {
            inside = !inside;
        }
    }
    return inside;
}
