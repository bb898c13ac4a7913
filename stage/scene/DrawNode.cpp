/*
 * Collects shapes as vertices and indices in the node's own space and replays them whenever draw
 * runs. The drawing calls add to three batches, for triangles, lines and points, which keep
 * growing until clear empties them. draw copies vertices into _scratch, applies the world
 * transform and the opacity there and passes them to the renderer, so the stored shapes stay
 * unchanged. Triangles go out first, then lines, then points, whatever the order of the calls that
 * added them.
 */
#include "scene/DrawNode.h"

#include <cmath>

#include "render/DrawState.h"
#include "render/GLProgram.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"

namespace stage {

namespace {

// Multiplies the colour by its alpha, then rounds to bytes: red 1, green 0.5 and alpha 0.5 give
// 128, 64 and 128. Alpha is clamped to 0 through 1 before the multiplication, each product after
// it.
Color4B premultiplied(const Color4F& c) {
    auto channel = [](float v) { return uint8_t(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    float a = std::fmin(std::fmax(c.a, 0.0f), 1.0f);
    return {channel(c.r * a), channel(c.g * a), channel(c.b * a), channel(a)};
}

Vertex vertexAt(const Point& p, const Color4B& color) { return Vertex{p.x, p.y, color, 0, 0}; }

}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new DrawNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

// Lines share no vertices, even when they meet, so each can carry its own colour.
void DrawNode::drawLine(const Point& from, const Point& to, const Color4F& color) {
    Color4B c = premultiplied(color);
    auto base = uint16_t(_lines.vertices.size());
    _lines.vertices.push_back(vertexAt(from, c));
    _lines.vertices.push_back(vertexAt(to, c));
    _lines.indices.push_back(base);
    _lines.indices.push_back(uint16_t(base + 1));
}

void DrawNode::drawPoint(const Point& position, float size, const Color4F& color) {
    drawPoints(&position, 1, size, color);
}

void DrawNode::drawPoints(const Point* positions, size_t count, float size, const Color4F& color) {
    if (!positions || count == 0) return;
    Color4B c = premultiplied(color);
    // A run of points of equal size shares one group. Three points of size 4 and then two of size
    // 8 give groups starting at 0 and 3, with indices 0, 1, 2, 0, 1. Indices restart per group
    // because draw sends each group's vertices as a separate slice.
    if (_pointGroups.empty() || _pointGroups.back().size != size)
        _pointGroups.push_back({size, _points.vertices.size(), 0});
    for (size_t i = 0; i < count; ++i) {
        _points.indices.push_back(uint16_t(_points.vertices.size() - _pointGroups.back().first));
        _points.vertices.push_back(vertexAt(positions[i], c));
    }
    _pointGroups.back().count += count;
}

// Every triangle starts at the first point, so four points give 0, 1, 2 and 0, 2, 3. This fills
// the outline correctly when it is convex.
void DrawNode::addTriangleFan(const Point* points, size_t count, const Color4B& color) {
    if (count < 3) return;
    auto base = uint16_t(_triangles.vertices.size());
    for (size_t i = 0; i < count; ++i) _triangles.vertices.push_back(vertexAt(points[i], color));
    for (size_t i = 1; i + 1 < count; ++i) {
        _triangles.indices.push_back(base);
        _triangles.indices.push_back(uint16_t(base + i));
        _triangles.indices.push_back(uint16_t(base + i + 1));
    }
}

void DrawNode::drawSegment(const Point& from, const Point& to, float radius, const Color4F& color) {
    Point d = to - from;
    float length = d.length();
    // A segment of no length has no direction, so the x axis stands in; this avoids dividing by
    // zero and gives a square with sides of twice the radius.
    Point along = length > 0 ? d / length * radius : Point(radius, 0);
    Point across(-along.y, along.x);
    // The ends reach past both points by the radius. From (0, 0) to (10, 0) with radius 2, the
    // corners are (-2, -2), (12, -2), (12, 2) and (-2, 2).
    Point corners[4] = {from - along - across, to + along - across, to + along + across, from - along + across};
    addTriangleFan(corners, 4, premultiplied(color));
}

void DrawNode::drawDot(const Point& centre, float radius, const Color4F& color) {
    constexpr int kSegments = 24;
    Point ring[kSegments];
    for (int i = 0; i < kSegments; ++i) {
        float angle = 2 * kPi * float(i) / kSegments;
        ring[i] = centre + Point(std::cos(angle), std::sin(angle)) * radius;
    }
    // The fan starts from a point on the rim, not the centre, so 24 points make 22 triangles.
    addTriangleFan(ring, kSegments, premultiplied(color));
}

void DrawNode::drawCircle(const Point& centre, float radius, unsigned int segments, const Color4F& color) {
    if (segments < 3) segments = 3;
    Point previous = centre + Point(radius, 0);
    // Running up to and including segments brings the last line back to the starting point, which
    // closes the ring.
    for (unsigned int i = 1; i <= segments; ++i) {
        float angle = 2 * kPi * float(i) / float(segments);
        Point next = centre + Point(std::cos(angle), std::sin(angle)) * radius;
        drawLine(previous, next, color);
        previous = next;
    }
}

void DrawNode::drawRect(const Point& origin, const Point& destination, const Color4F& color) {
    Point corners[4] = {origin, Point(destination.x, origin.y), destination, Point(origin.x, destination.y)};
    // The fill's zero alpha makes drawPolygon skip the triangles and draw only the four edges.
    drawPolygon(corners, 4, Color4F{0, 0, 0, 0}, color);
}

void DrawNode::drawSolidRect(const Point& origin, const Point& destination, const Color4F& color) {
    Point corners[4] = {origin, Point(destination.x, origin.y), destination, Point(origin.x, destination.y)};
    addTriangleFan(corners, 4, premultiplied(color));
}

// The modulo joins the last vertex to the first. Two vertices give no fill, and their one edge is
// drawn once in each direction.
void DrawNode::drawPolygon(const Point* vertices, size_t count, const Color4F& fill, const Color4F& border) {
    if (!vertices || count < 2) return;
    if (fill.a > 0) addTriangleFan(vertices, count, premultiplied(fill));
    if (border.a > 0) {
        for (size_t i = 0; i < count; ++i) drawLine(vertices[i], vertices[(i + 1) % count], border);
    }
}

// The groups hold offsets into _points, so both have to be emptied together.
void DrawNode::clear() {
    _triangles.clear();
    _lines.clear();
    _points.clear();
    _pointGroups.clear();
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& world) {
    GLProgram* program = ShaderCache::getInstance()->getBuiltinProgram(BuiltinShader::kPositionColor);
    uint8_t opacity = _displayedOpacity;
    auto send = [&](const Batch& batch, size_t first, size_t count, const uint16_t* indices, size_t indexCount,
                    PrimitiveMode mode) {
        if (count == 0 || indexCount == 0) return;
        // The copy is overwritten by the next send, so the vertex pointer given to drawPrimitives
        // is good only until then.
        _scratch.vertices.assign(batch.vertices.begin() + long(first), batch.vertices.begin() + long(first + count));
        for (Vertex& v : _scratch.vertices) {
            v = transformedVertex(v, world);
            // The colours are already multiplied by alpha, so opacity must scale all four
            // channels. At opacity 128 a channel of 200 becomes 100.
            if (opacity != 255) {
                v.color = {uint8_t(v.color.r * opacity / 255), uint8_t(v.color.g * opacity / 255),
                           uint8_t(v.color.b * opacity / 255), uint8_t(v.color.a * opacity / 255)};
            }
        }
        renderer.drawPrimitives(_scratch.vertices.data(), count, indices, indexCount,
                                DrawState{nullptr, program, _blend, mode});
    };
    send(_triangles, 0, _triangles.vertices.size(), _triangles.indices.data(), _triangles.indices.size(),
         PrimitiveMode::kTriangles);
    send(_lines, 0, _lines.vertices.size(), _lines.indices.data(), _lines.indices.size(), PrimitiveMode::kLines);
    // The uniform's location is looked up only after build succeeds; otherwise the points are left
    // out.
    if (!_pointGroups.empty() && program->build()) {
        int sizeLocation = program->getUniformLocation(kUniformNamePointSize);
        for (const PointGroup& group : _pointGroups) {
            program->setUniform1f(sizeLocation, group.size);
            // Each point has exactly one index, so group.first serves as the offset into both the
            // vertices and the indices.
            send(_points, group.first, group.count, _points.indices.data() + group.first, group.count,
                 PrimitiveMode::kPoints);
        }
    }
}

}  // namespace stage
