#pragma once

#include "base/Geometry.h"

namespace stage {

// A 4 x 4 matrix in column-major order, as GL takes it. Only what the 2-D
// renderer needs: orthographic projection and lifting a 2-D affine transform.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // Maps [left, right] x [bottom, top] to clip space, z in [-1024, 1024].
    static Matrix4 ortho(float left, float right, float bottom, float top);
    // The affine transform as a matrix acting on (x, y, 0, 1).
    static Matrix4 fromAffine(const AffineTransform& t);
    // this * other: `other` is applied first.
    Matrix4 operator*(const Matrix4& other) const;
    bool operator==(const Matrix4& other) const;
    bool operator!=(const Matrix4& other) const { return !(*this == other); }
};

}  // namespace stage
