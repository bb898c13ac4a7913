#pragma once

#include <cmath>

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

// Inline: both run for every bone in every frame.

inline void TransformUtils::nodeToMatrix(const Node& node, stage::AffineTransform& matrix) {
    const float sinY = std::sin(node.skewY);
    const float cosY = std::cos(node.skewY);
    matrix.a = node.scaleX * cosY;
    matrix.b = node.scaleX * sinY;
    if (node.skewX == -node.skewY) {
        // A plain rotation: sine and cosine are odd and even, so one angle's
        // pair gives the other's exactly.
        matrix.c = node.scaleY * -sinY;
        matrix.d = node.scaleY * cosY;
    } else {
        matrix.c = node.scaleY * std::sin(node.skewX);
        matrix.d = node.scaleY * std::cos(node.skewX);
    }
    matrix.tx = node.x;
    matrix.ty = node.y;
}

inline void TransformUtils::setTweenNode(const Node& from, const Node& offset, Node& result, float progress) {
    result.x = from.x + offset.x * progress;
    result.y = from.y + offset.y * progress;
    result.skewX = from.skewX + offset.skewX * progress;
    result.skewY = from.skewY + offset.skewY * progress;
    result.scaleX = from.scaleX + offset.scaleX * progress;
    result.scaleY = from.scaleY + offset.scaleY * progress;
    result.pivotX = from.pivotX + offset.pivotX * progress;
    result.pivotY = from.pivotY + offset.pivotY * progress;
    if ((offset.red | offset.green | offset.blue | offset.alpha) == 0 && std::isfinite(progress)) {
        // Colours seldom change between key frames: from + 0 * progress is from.
        result.red = from.red;
        result.green = from.green;
        result.blue = from.blue;
        result.alpha = from.alpha;
        return;
    }
    result.red = truncateToInt(from.red + static_cast<double>(offset.red) * progress);
    result.green = truncateToInt(from.green + static_cast<double>(offset.green) * progress);
    result.blue = truncateToInt(from.blue + static_cast<double>(offset.blue) * progress);
    result.alpha = truncateToInt(from.alpha + static_cast<double>(offset.alpha) * progress);
}
