#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Libs/TavAnimation/object/Node.h"
#include "Libs/TavAnimation/utils/NumberClamp.h"
#include "base/Geometry.h"

// Pose arithmetic shared by the XML reader and the tweens. Static scratch:
// main thread (or the one loading thread) only.
class TransformUtils {
public:
    static stage::AffineTransform helpMatrix1;
    static stage::AffineTransform helpMatrix2;
    static stage::Point helpPoint1;
    static stage::Point helpPoint2;

    // a = scaleX cos(skewY), b = scaleX sin(skewY), c = scaleY sin(skewX),
    // d = scaleY cos(skewX), tx = x, ty = y.
    static void nodeToMatrix(const Node& node, stage::AffineTransform& matrix);
    // nodeToMatrix's a, b, c, d for these skews and scales.
    static Float4 matrixLinearPart(float skewX, float skewY, float scaleX, float scaleY);
    // The inverse of nodeToMatrix: writes x, y, skewX, skewY, scaleX, scaleY; other fields untouched.
    static void matrixToNode(const stage::AffineTransform& matrix, Node& node);
    // Rewrites a pose given in the parent's (armature) space as one relative to
    // the parent: node's matrix followed by the inverse of the parent's (the
    // identity when the parent's is singular).
    static void transformPointWithParent(Node& node, const Node& parent);
    // result = to - from for position, skews, scales, pivots and colours (z,
    // width, height of result kept); skew differences wrapped into [-pi, pi],
    // then tweenRotate whole turns added to both. `to` may be `result`.
    static void setOffSetNode(const Node& from, const Node& to, Node& result, int tweenRotate);
    // result = from + offset * progress for position, skews, scales, pivots and
    // colours (truncated); result's z, width, height kept.
    static void setTweenNode(const Node& from, const Node& offset, Node& result, float progress);
};

// Inline: these run for every bone in every frame.

inline Float4 TransformUtils::matrixLinearPart(float skewX, float skewY, float scaleX, float scaleY) {
    const float sinY = std::sin(skewY);
    const float cosY = std::cos(skewY);
    if (skewX == -skewY) {
        // A plain rotation: sine and cosine are odd and even, so one angle's
        // pair gives the other's exactly.
        return Float4{scaleX * cosY, scaleX * sinY, scaleY * -sinY, scaleY * cosY};
    }
    return Float4{scaleX * cosY, scaleX * sinY, scaleY * std::sin(skewX), scaleY * std::cos(skewX)};
}

inline void TransformUtils::nodeToMatrix(const Node& node, stage::AffineTransform& matrix) {
    const Float4 linear = matrixLinearPart(node.skewX, node.skewY, node.scaleX, node.scaleY);
    matrix.a = linear[0];
    matrix.b = linear[1];
    matrix.c = linear[2];
    matrix.d = linear[3];
    matrix.tx = node.x;
    matrix.ty = node.y;
}

inline void TransformUtils::setTweenNode(const Node& from, const Node& offset, Node& result, float progress) {
    const Float4 p = splatFloat4(progress);
    setLinearRun(result, linearRun(from) + linearRun(offset) * p);
    setAngularRun(result, angularRun(from) + angularRun(offset) * p);
    // The four channels are adjacent (alpha, red, green, blue): tested and
    // copied as one run.
    const unsigned char* offsetColours = reinterpret_cast<const unsigned char*>(&offset) + offsetof(Node, alpha);
    uint64_t low, high;
    std::memcpy(&low, offsetColours, sizeof low);
    std::memcpy(&high, offsetColours + 8, sizeof high);
    if ((low | high) == 0 && std::isfinite(progress)) {
        // Colours seldom change between key frames: from + 0 * progress is from.
        std::memcpy(reinterpret_cast<unsigned char*>(&result) + offsetof(Node, alpha),
                    reinterpret_cast<const unsigned char*>(&from) + offsetof(Node, alpha), 4 * sizeof(int));
        return;
    }
    result.red = truncateToInt(from.red + static_cast<double>(offset.red) * progress);
    result.green = truncateToInt(from.green + static_cast<double>(offset.green) * progress);
    result.blue = truncateToInt(from.blue + static_cast<double>(offset.blue) * progress);
    result.alpha = truncateToInt(from.alpha + static_cast<double>(offset.alpha) * progress);
}
