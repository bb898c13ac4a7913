/*
 * Lays dots along two sides of a triangle and moves each one around it without storing which side
 * it is on. The walk works that out from the dot's position against the corners, so dots and
 * corners must stay in step.
 */
#include "TriangleMoveCircle.h"

#include <cmath>

#include "GUI/Image.h"

static_assert(TriangleMoveCircle::kDotCount <= DotCircuit::kMaxDots &&
                  TriangleMoveCircle::kVertexCount <= DotCircuit::kMaxCorners,
              "the triangle's dots and vertices fit the circuit");

namespace {
const double kSqrt3 = std::sqrt(3.0);
}

void TriangleMoveCircle::init(float newX, float newY, float newRadius, float newPeriod) {
    const float halfWidth = static_cast<float>(newRadius * kSqrt3 / 2);
    corners[kTop] = stage::Point(newX, newY + newRadius);
    corners[kBottomRight] = stage::Point(newX + halfWidth, newY - newRadius / 2);
    corners[kBottomLeft] = stage::Point(newX - halfWidth, newY - newRadius / 2);
    // Eight dots at a pitch of 1.5 diameters fill one side: 8 x 1.5 = 12.
    const float e = static_cast<float>(newRadius * kSqrt3) / 12;
    for (int i = 0; i < kDotCount; ++i) {
        Image* dot = dots[i];
        dot->setWidth(e);
        dot->setHeight(e);
        if (i < 8) {
            const float g = (1.5f * i + 0.5f) * e;
            dot->setPos(corners[kTop].x + g * 0.5f, static_cast<float>(corners[kTop].y - g * kSqrt3 / 2));
        } else {
            dot->setPos(corners[kBottomRight].x - (1.5f * (i - 8) + 0.5f) * e, corners[kBottomRight].y);
        }
    }
    radius = newRadius;
    period = newPeriod;
    x = newX;
    y = newY;
}

float TriangleMoveCircle::getHeight() { return radius * 1.2f; }

// The side is sqrt(3) x radius, so this is the perimeter times the share of a lap.
float TriangleMoveCircle::lapStep(float dt) const { return static_cast<float>(dt / period * kSqrt3 * radius * 3); }

void TriangleMoveCircle::walk(float& px, float& py, float step) const {
    const float rise = static_cast<float>(step * kSqrt3 / 2);
    const stage::Point& top = corners[kTop];
    const stage::Point& right = corners[kBottomRight];
    const stage::Point& left = corners[kBottomLeft];
    // Exact equality marks the bottom side, so a dot arriving there must be assigned this very
    // value.
    if (py == right.y) {
        px -= step;
        if (px < left.x) {
            // The overshoot carries on up the left side, split for its 60 degree slope.
            const float over = left.x - px;
            px = left.x + over * 0.5f;
            py = static_cast<float>(right.y + over * kSqrt3 / 2);
        }
    } else if (px > top.x) {
        px += step * 0.5f;
        py -= rise;
        if (px > right.x) {
            // Sideways travel is half the path on a slope, so an overshoot of 3 becomes 6 along
            // the bottom.
            px = right.x - 2 * (px - right.x);
            py = right.y;
        }
    } else {
        py += rise;
        px += step * 0.5f;
        // Both slopes lean equally, so mirroring the height alone puts the dot on the right side.
        if (py > top.y) py = top.y - (py - top.y);
    }
}
