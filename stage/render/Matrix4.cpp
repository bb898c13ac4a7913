/*
 * Builds and multiplies matrices whose element (row, col) sits at m[col * 4 + row], which puts the
 * translation in elements 12 and 13.
 */
#include "render/Matrix4.h"

namespace stage {

Matrix4 Matrix4::ortho(float left, float right, float bottom, float top) {
    constexpr float kNear = -1024, kFar = 1024;
    Matrix4 r;
    // With left 0 and right 800 the scale is 0.0025 and the offset in m[12] is -1, so x = 0 maps
    // to -1 and x = 800 to 1. Opposite edges must differ, as their distance is the divisor.
    r.m[0] = 2 / (right - left);
    r.m[5] = 2 / (top - bottom);
    r.m[10] = -2 / (kFar - kNear);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(kFar + kNear) / (kFar - kNear);
    return r;
}

Matrix4 Matrix4::fromAffine(const AffineTransform& t) {
    Matrix4 r;
    r.m[0] = t.a;
    r.m[1] = t.b;
    r.m[4] = t.c;
    r.m[5] = t.d;
    r.m[12] = t.tx;
    r.m[13] = t.ty;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

bool Matrix4::operator==(const Matrix4& o) const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != o.m[i]) return false;
    return true;
}

}  // namespace stage
