/*
 * Keeps sixteen dots running round a triangle without storing any progress per dot: update reads a
 * dot's position and works out from it which side the dot is on. init lays down the corners and
 * starting places, and later steps are measured against those corners, so corners and dots must
 * shift together, as setY does. init has to run before update, which divides by a period that
 * starts at 0.
 */
#include "TriangleMoveCircle.h"

#include <cmath>

#include "GUI/Image.h"
#include "GameGlobals.h"
#include "Logic.h"

namespace {
const double kSqrt3 = std::sqrt(3.0);
}

TriangleMoveCircle::TriangleMoveCircle() {
    for (auto*& dot : dots) dot = makeImage(kDotPicture, kDotTint);
}

TriangleMoveCircle::~TriangleMoveCircle() {
    for (auto*& dot : dots) recycleImage(dot, kDotPicture);
}

void TriangleMoveCircle::init(float newX, float newY, float newRadius, float newPeriod) {
    const float halfWidth = static_cast<float>(newRadius * kSqrt3 / 2);
    vertices[kTop] = stage::Point(newX, newY + newRadius);
    vertices[kBottomRight] = stage::Point(newX + halfWidth, newY - newRadius / 2);
    vertices[kBottomLeft] = stage::Point(newX - halfWidth, newY - newRadius / 2);
    const float e = static_cast<float>(newRadius * kSqrt3) / 12;
    // Dots sit 1.5 e apart on a side of 12 e, the first 0.5 e past its corner. With radius 100 the
    // side is 173.2 and e is 14.43, so the eight lie from 7.2 to 158.8 along it.
    for (int i = 0; i < kDotCount; ++i) {
        Image* dot = dots[i];
        dot->setWidth(e);
        dot->setHeight(e);
        if (i < 8) {
            const float g = (1.5f * i + 0.5f) * e;
            dot->setPos(vertices[kTop].x + g * 0.5f, static_cast<float>(vertices[kTop].y - g * kSqrt3 / 2));
        } else {
            dot->setPos(vertices[kBottomRight].x - (1.5f * (i - 8) + 0.5f) * e, vertices[kBottomRight].y);
        }
    }
    radius = newRadius;
    period = newPeriod;
    x = newX;
    y = newY;
}

float TriangleMoveCircle::getHeight() { return radius * 1.2f; }

void TriangleMoveCircle::addToParent(stage::Node* node) {
    for (auto* dot : dots) attach(node, dot, kDotLayer);
}

void TriangleMoveCircle::update(float dt) {
    const float step = static_cast<float>(dt / period * kSqrt3 * radius * 3);
    const float rise = static_cast<float>(step * kSqrt3 / 2);
    const stage::Point top = vertices[kTop];
    const stage::Point right = vertices[kBottomRight];
    const stage::Point left = vertices[kBottomLeft];
    for (auto* dot : dots) {
        float px = dot->getPositionX();
        float py = dot->getPositionY();
        // Exact float comparison: it works because bottom dots get the corner's own y, here and in
        // init, and setY adds the same delta to both.
        if (py == right.y) {
            px -= step;
            if (px < left.x) {
                const float over = left.x - px;
                px = left.x + over * 0.5f;
                py = static_cast<float>(right.y + over * kSqrt3 / 2);
            }
        } else if (px > top.x) {
            px += step * 0.5f;
            py -= rise;
            if (px > right.x) {
                // On this side x grows by half the distance travelled, so an x overshoot of 3
                // means 6 units along the bottom.
                px = right.x - 2 * (px - right.x);
                py = right.y;
            }
        } else {
            py += rise;
            px += step * 0.5f;
            // x has already run on past the top, so mirroring y alone puts the dot on the right
            // side.
            if (py > top.y) py = top.y - (py - top.y);
        }
        dot->setPos(px, py);
    }
}

bool TriangleMoveCircle::checkHit(float ballX, float ballY) {
    for (const auto* dot : dots) {
        const float dist = Logic::getDistance2Point(dot->getPositionX(), dot->getPositionY(), ballX, ballY);
        if (dist < WIDTH / 2 + dot->getRealWidth() / 2) return true;
    }
    return false;
}

void TriangleMoveCircle::setY(float newY) {
    const float delta = newY - y;
    for (auto& vertex : vertices) vertex.y += delta;
    for (auto* dot : dots) dot->setPositionY(dot->getPositionY() + delta);
    y = newY;
}

void TriangleMoveCircle::remove() {
    for (auto* dot : dots) detach(dot);
}
