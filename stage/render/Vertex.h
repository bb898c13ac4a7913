#pragma once

#include <cstdint>
#include <type_traits>

#include "base/Color.h"

namespace stage {

// One vertex as the renderer's programs read it: position in design units
// (slot 0), premultiplied colour (slot 1), texture coordinates (slot 2).
struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 20, "Vertex is sent to GL as it is laid out");
static_assert(std::is_trivially_copyable_v<Vertex>, "Vertices are copied as bytes");

// Four corners of a textured rectangle, drawn as the triangles
// (bl, br, tl) and (tl, br, tr).
struct Quad {
    Vertex bl, br, tl, tr;
};

}  // namespace stage
