/*
 * Moves poses between Node form and matrix form, and takes the difference between two poses that a
 * tween later scales by its progress. transformPointWithParent chains both conversions through the
 * shared static matrices, while setOffSetNode works field by field and uses wrapAngle to keep
 * turns short.
 */
#include "Libs/TavAnimation/object/TransformUtils.h"

#include <cmath>

#include "Libs/TavAnimation/utils/GeometryFunctions.h"
#include "Libs/TavAnimation/utils/NumberClamp.h"

stage::AffineTransform TransformUtils::helpMatrix1;
stage::AffineTransform TransformUtils::helpMatrix2;
stage::Point TransformUtils::helpPoint1;
stage::Point TransformUtils::helpPoint2;

namespace {

constexpr double kPiDouble = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPiDouble;

// Example: a difference of 4.71 (270 degrees) ends as about -1.57, the same pose reached by a
// quarter turn the other way. One correction per side is enough only while getBlance leaves at
// most one and a half turns.
float wrapAngle(float difference) {
    // Most key frames turn less than half a turn: nothing to wrap.
    if (std::fabs(static_cast<double>(difference)) <= kPiDouble) return difference;
    double d = getBlance(difference, static_cast<float>(kTwoPi));
    if (d > kPiDouble) d -= kTwoPi;
    if (d < -kPiDouble) d += kTwoPi;
    return static_cast<float>(d);
}

}  // namespace

void TransformUtils::matrixToNode(const stage::AffineTransform& matrix, Node& node) {
    // The images of the unit axes, without the translation.
    helpPoint1 = matrix.apply(stage::Point(0, 1)) - stage::Point(matrix.tx, matrix.ty);
    helpPoint2 = matrix.apply(stage::Point(1, 0)) - stage::Point(matrix.tx, matrix.ty);
    // The image of (0, 1) is (c, d), whose angle is pi/2 - skewX, so subtracting from pi/2
    // restores the skew; an unskewed axis gives 0.
    node.skewX = static_cast<float>(kPiDouble / 2 - std::atan2(helpPoint1.y, helpPoint1.x));
    node.skewY = std::atan2(helpPoint2.y, helpPoint2.x);
    // Lengths are never negative: a mirrored axis comes back with a positive scale and half a turn
    // in its skew.
    node.scaleX = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b);
    node.scaleY = std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d);
    node.x = matrix.tx;
    node.y = matrix.ty;
}

void TransformUtils::transformPointWithParent(Node& node, const Node& parent) {
    nodeToMatrix(node, helpMatrix1);
    nodeToMatrix(parent, helpMatrix2);
    helpMatrix2 = helpMatrix2.inverse();
    helpMatrix1 = helpMatrix2.after(helpMatrix1);
    matrixToNode(helpMatrix1, node);
}

void TransformUtils::setOffSetNode(const Node& from, const Node& to, Node& result, int tweenRotate) {
    result.x = to.x - from.x;
    result.y = to.y - from.y;
    result.skewX = to.skewX - from.skewX;
    result.skewY = to.skewY - from.skewY;
    result.scaleX = to.scaleX - from.scaleX;
    result.scaleY = to.scaleY - from.scaleY;
    result.pivotX = to.pivotX - from.pivotX;
    result.pivotY = to.pivotY - from.pivotY;
    result.red = subClamped(to.red, from.red);
    result.green = subClamped(to.green, from.green);
    result.blue = subClamped(to.blue, from.blue);
    result.alpha = subClamped(to.alpha, from.alpha);

    // Turn the short way round, then add the frame's extra whole turns.
    result.skewX = wrapAngle(result.skewX);
    result.skewY = wrapAngle(result.skewY);
    // Added after wrapping, which would otherwise remove the turns again: -0.5 with tweenRotate 1
    // becomes about 5.78.
    if (tweenRotate != 0) {
        result.skewX = static_cast<float>(result.skewX + tweenRotate * kTwoPi);
        result.skewY = static_cast<float>(result.skewY + tweenRotate * kTwoPi);
    }
}
