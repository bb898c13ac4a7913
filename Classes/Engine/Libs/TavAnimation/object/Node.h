#pragma once

#include <cstddef>
#include <cstring>

#include "Libs/TavAnimation/utils/Float4.h"
#include "Libs/TavAnimation/utils/NumberClamp.h"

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
// sum's alpha, red, green and blue = a's + b's, each saturated at the int
// range (addClamped), the four added at once.
inline void addColoursClamped(const Node& a, const Node& b, Node& sum) {
    typedef unsigned Bits4 __attribute__((vector_size(16)));
    typedef long long Bits2 __attribute__((vector_size(16)));
    constexpr size_t at = offsetof(Node, alpha);
    Bits4 x, y;
    std::memcpy(&x, reinterpret_cast<const unsigned char*>(&a) + at, sizeof x);
    std::memcpy(&y, reinterpret_cast<const unsigned char*>(&b) + at, sizeof y);
    const Bits4 wrapped = x + y;
    // An add overflowed where both inputs' signs differ from the result's.
    const Bits2 overflow = reinterpret_cast<Bits2>((x ^ wrapped) & (y ^ wrapped) & 0x80000000u);
    if ((overflow[0] | overflow[1]) == 0) [[likely]] {
        std::memcpy(reinterpret_cast<unsigned char*>(&sum) + at, &wrapped, sizeof wrapped);
        return;
    }
    sum.alpha = addClamped(a.alpha, b.alpha);
    sum.red = addClamped(a.red, b.red);
    sum.green = addClamped(a.green, b.green);
    sum.blue = addClamped(a.blue, b.blue);
}
static_assert(offsetof(Node, blue) == offsetof(Node, alpha) + 12, "the colour channels are adjacent");
static_assert(offsetof(Node, scaleY) == offsetof(Node, x) + 12 && offsetof(Node, pivotY) == offsetof(Node, skewX) + 12,
              "each run is four adjacent floats");
