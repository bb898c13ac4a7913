/*
 * Lays the dots evenly along three edges of an axis-parallel square and carries them clockwise
 * round all four. init must come first: lapStep divides by the period it stores and walk steers by
 * its corners. No dot remembers its edge; walk finds it by comparing coordinates exactly.
 */
#include "MoveCircle.h"

#include <cmath>

#include "GUI/Image.h"

static_assert(MoveCircle::kDotCount <= DotCircuit::kMaxDots && MoveCircle::kCornerCount <= DotCircuit::kMaxCorners,
              "the square's dots and corners fit the circuit");

void MoveCircle::init(float newX, float newY, float newSide, float newPeriod) {
    x = newX;
    y = newY;
    const float d = newSide / 2;
    corners[kTopLeft] = stage::Point(newX - d, newY + d);
    corners[kTopRight] = stage::Point(newX + d, newY + d);
    corners[kBottomRight] = stage::Point(newX + d, newY - d);
    corners[kBottomLeft] = stage::Point(newX - d, newY - d);
    // Centres stand 1.5 e apart, so six fill an edge: for side 90, e is 10 and they lie at 5, 20,
    // 35, 50, 65 and 80. The next edge starts 5 past the corner, again 15 on.
    const float e = newSide / 9;
    for (int i = 0; i < kDotCount; ++i) {
        Image* dot = dots[i];
        dot->setWidth(e);
        dot->setHeight(e);
        if (i < 6) {
            dot->setPos(corners[kTopLeft].x + (1.5f * i + 0.5f) * e, corners[kTopLeft].y);
        } else if (i < 12) {
            dot->setPos(corners[kTopRight].x, corners[kTopRight].y - (1.5f * (i - 6) + 0.5f) * e);
        } else {
            dot->setPos(corners[kBottomRight].x - (1.5f * (i - 12) + 0.5f) * e, corners[kBottomRight].y);
        }
    }
    side = newSide;
    period = newPeriod;
}

float MoveCircle::getHeight() { return static_cast<float>(side / std::sqrt(2.0) * 1.2); }

float MoveCircle::lapStep(float dt) const { return dt / period * 4 * side; }

// Turns at most one corner per call, carrying the overshoot on: 3 past the right corner becomes 3
// below the top. A dot on no edge stays put.
void MoveCircle::walk(float& px, float& py, float step) const {
    const float top = corners[kTopLeft].y;
    const float bottom = corners[kBottomLeft].y;
    const float leftX = corners[kTopLeft].x;
    const float rightX = corners[kTopRight].x;
    // Corners are reached by setting a coordinate exactly to the corner's,
    // so the equality tests hold along each edge.
    if (py == top) {
        px += step;
        if (px > rightX) {
            py = top - (px - rightX);
            px = rightX;
        }
    } else if (py == bottom) {
        px -= step;
        if (px < leftX) {
            py = bottom + (leftX - px);
            px = leftX;
        }
    } else if (px == leftX) {
        py += step;
        if (py > top) {
            px = leftX + (py - top);
            py = top;
        }
    } else if (px == rightX) {
        py -= step;
        if (py < bottom) {
            px = rightX - (bottom - py);
            py = bottom;
        }
    }
}
