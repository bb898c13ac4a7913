#pragma once

#include <cstddef>

#include "Libs/TavAnimation/utils/Float4.h"

// Transform record of the skeletal runtime: a bone's pose or a key frame's.
// Lengths in points, angles in radians, colour channels where 250 is full.
// Lives in the global namespace; it is not the engine's scene node.
class Node {
public:
    float x;
    float y;  // grows upward
    float scaleX;
    float scaleY;
    float skewX;  // radians; a plain rotation has skewX == -skewY
    float skewY;
    float pivotX;
    float pivotY;
    float width;  // as written in the file, not scaled
    float height;
    int z;      // drawing depth
    int alpha;  // 0..250 from the file
    int red;
    int green;
    int blue;

    // Every field zero (so scale 0 and alpha 0).
    Node();

    // Sets thirteen fields in exactly this argument order; the colours are
    // truncated toward zero (clamped to the int range). width and height are kept.
    void setValues(float x, float y, float skewX, float skewY, float scaleX, float scaleY, float pivotX, float pivotY,
                   int z, float red, float green, float blue, float alpha);
    // Copies all fifteen fields.
    void copy(const Node& other);
};

// The pose's two runs of four floats, which the pose arithmetic moves as
// groups: x, y, scaleX, scaleY and skewX, skewY, pivotX, pivotY.
inline Float4 linearRun(const Node& node) {
    return loadFloat4(reinterpret_cast<const unsigned char*>(&node) + offsetof(Node, x));
}
inline Float4 angularRun(const Node& node) {
    return loadFloat4(reinterpret_cast<const unsigned char*>(&node) + offsetof(Node, skewX));
}
inline void setLinearRun(Node& node, Float4 run) {
    storeFloat4(reinterpret_cast<unsigned char*>(&node) + offsetof(Node, x), run);
}
inline void setAngularRun(Node& node, Float4 run) {
    storeFloat4(reinterpret_cast<unsigned char*>(&node) + offsetof(Node, skewX), run);
}
static_assert(offsetof(Node, scaleY) == offsetof(Node, x) + 12 && offsetof(Node, pivotY) == offsetof(Node, skewX) + 12,
              "each run is four adjacent floats");
