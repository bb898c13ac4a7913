#pragma once

#include <cstdint>
#include <type_traits>

#include "base/Color.h"
#include "base/Geometry.h"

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

// `in` with its position through `world` (colour and texture coordinates kept).
inline Vertex transformedVertex(const Vertex& in, const AffineTransform& world) {
    const Point p = world.apply(Point(in.x, in.y));
    Vertex out = in;
    out.x = p.x;
    out.y = p.y;
    return out;
}

// `in` with its corners through `world` (texture coordinates kept).
inline Quad transformedQuad(const Quad& in, const AffineTransform& world) {
    return Quad{transformedVertex(in.bl, world), transformedVertex(in.br, world), transformedVertex(in.tl, world),
                transformedVertex(in.tr, world)};
}

// As above, with every corner given `color`.
inline Quad transformedQuad(const Quad& in, const AffineTransform& world, const Color4B& color) {
    Quad out = transformedQuad(in, world);
    out.bl.color = out.br.color = out.tl.color = out.tr.color = color;
    return out;
}

// The six indices of the quad whose first vertex is `base`, in the order
// (bl, br, tl), (tl, br, tr).
inline void writeQuadIndices(uint16_t* out, uint16_t base) {
    out[0] = base;
    out[1] = uint16_t(base + 1);
    out[2] = uint16_t(base + 2);
    out[3] = uint16_t(base + 2);
    out[4] = uint16_t(base + 1);
    out[5] = uint16_t(base + 3);
}

}  // namespace stage
