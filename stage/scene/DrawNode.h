#pragma once

#include <cstdint>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/Vertex.h"
#include "scene/Node.h"

namespace stage {

// Primitive lines, points and shapes in node space, kept until cleared and
// drawn every frame through the node's world transform with the built-in
// plain-colour program. Thin lines and points are GL lines and points (one
// pixel wide, points `size` pixels); segments with a radius, dots and filled
// polygons are triangles. Colours are straight alpha (premultiplied when stored).
class DrawNode : public Node {
public:
    static DrawNode* create();

    // A one-pixel line.
    void drawLine(const Point& from, const Point& to, const Color4F& color);
    // A square point `size` pixels wide.
    void drawPoint(const Point& position, float size, const Color4F& color);
    void drawPoints(const Point* positions, size_t count, float size, const Color4F& color);
    // A thick segment `radius` units either side, with square ends.
    void drawSegment(const Point& from, const Point& to, float radius, const Color4F& color);
    // A filled disc.
    void drawDot(const Point& centre, float radius, const Color4F& color);
    // An outlined circle of one-pixel lines.
    void drawCircle(const Point& centre, float radius, unsigned int segments, const Color4F& color);
    // Outline (one-pixel lines) of a rectangle given by two corners.
    void drawRect(const Point& origin, const Point& destination, const Color4F& color);
    void drawSolidRect(const Point& origin, const Point& destination, const Color4F& color);
    // A convex polygon: filled with `fill` (alpha 0: not filled), outlined with
    // one-pixel lines of `border` (alpha 0: no outline).
    void drawPolygon(const Point* vertices, size_t count, const Color4F& fill, const Color4F& border);
    // Forgets everything drawn.
    void clear();

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    DrawNode() = default;

    struct Batch {
        std::vector<Vertex> vertices;  // node space
        std::vector<uint16_t> indices;
        void clear() {
            vertices.clear();
            indices.clear();
        }
    };
    struct PointGroup {
        float size;
        size_t first;  // into _points.vertices
        size_t count;
    };
    void addTriangleFan(const Point* points, size_t count, const Color4B& color);

    Batch _triangles;
    Batch _lines;
    Batch _points;
    std::vector<PointGroup> _pointGroups;
    Batch _scratch;  // world-space copy, reused each frame
    BlendFunc _blend = BlendFunc::kAlphaPremultiplied;
};

}  // namespace stage
