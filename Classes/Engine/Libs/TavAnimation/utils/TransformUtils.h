#pragma once

#include "Libs/TavAnimation/object/Node.h"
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
