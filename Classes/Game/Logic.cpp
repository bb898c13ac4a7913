/*
 * Decides whether the ball touches a bar or a ring. The bar tests first turn an anchor, an angle
 * and a length into two end points, then share detectHit; the ring test compares distances from
 * the ring's centre.
 */
#include "Logic.h"

#include <cmath>

#include "GameGlobals.h"

float Logic::getDistance(float x0, float y0, float x1, float y1, float x2, float y2) {
    // Twice the area of the triangle the three points form; dividing by its base gives the height.
    // For (3, 4) and the line (0, 0) to (10, 0): 40 / 10 = 4.
    const float cross = std::fabs(x0 * (y2 - y1) + y0 * (x1 - x2) + y1 * x2 - y2 * x1);
    const float squared = (x1 - x2) * (x1 - x2) + (y2 - y1) * (y2 - y1);
    return cross / static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

bool Logic::inDistance(float v, float a, float b, float margin) {
    return std::fabs((a + b) / 2 - v) < margin + std::fabs(b - a) / 2;
}

bool Logic::detectHit(float x, float y, float d, float x1, float y1, float x2, float y2, float t) {
    const float dist = getDistance(x, y, x1, y1, x2, y2);
    // Coinciding ends make the distance 0 / 0, a NaN, which fails the comparison and so counts as
    // a miss.
    if (!(d / 2 + t / 2 > dist)) return false;
    // The distance is to an endless line, so without the two span checks a ball far beyond the
    // bar's ends would hit.
    if (!inDistance(x, x1, x2, d / 2)) return false;
    if (!inDistance(y, y1, y2, d / 2)) return false;
    return true;
}

float Logic::getDistance2Point(float xa, float ya, float xb, float yb) {
    const float squared = (xa - xb) * (xa - xb) + (ya - yb) * (ya - yb);
    return static_cast<float>(std::sqrt(static_cast<double>(squared)));
}

bool Logic::detectHitCircle(float x, float y, float d, float cx, float cy, float D) {
    const float outer = D / 2;
    const float r = d / 2;
    const float inner = outer * RATE;
    const float dist = getDistance2Point(x, y, cx, cy);
    // With D = 200 and RATE 0.86 the band runs from 86 to 100; a ball of diameter 20 then hits at
    // centre distances between 76 and 110.
    if (dist < outer && dist > inner) return true;
    if (dist + r < outer && dist + r > inner) return true;
    if (dist - r < outer && dist - r > inner) return true;
    return false;
}

bool Logic::detectHitBar(float x, float y, float d, float px, float py, float rotation, float h, float t) {
    const double a = rotation * 3.14 / 180;
    const double b = (rotation + 180) * 3.14 / 180;
    // Rotation is clockwise with y upwards: at 0 degrees this end is on the left, at 90 it is on
    // top.
    const float x1 = static_cast<float>(px - std::cos(a) * h);
    const float y1 = static_cast<float>(py + std::sin(a) * h);
    const float x2 = static_cast<float>(px - std::cos(b) * h);
    const float y2 = static_cast<float>(py + std::sin(b) * h);
    return detectHit(x, y, d, x1, y1, x2, y2, t);
}

bool Logic::detectHitArm(float x, float y, float d, float px, float py, float rotation, float length, float t) {
    const double a = rotation * 3.14 / 180;
    const float x1 = static_cast<float>(px - std::cos(a) * length);
    const float y1 = static_cast<float>(py + std::sin(a) * length);
    return detectHit(x, y, d, x1, y1, px, py, t);
}
