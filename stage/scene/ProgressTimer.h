#pragma once

#include <cstdint>
#include <vector>

#include "render/Vertex.h"
#include "scene/Node.h"

namespace stage {

class Sprite;

// Shows part of a sprite's picture by a percentage from 0 to 100.
// Bar kind: the shown rectangle grows from the mid-point (in the unit square
// of the picture: (0, y) grows from the left, (1, y) from the right, (0.5,
// 0.5) from the centre) along the axes whose bar change rate is 1; an axis
// with rate 0 is always whole, rates in between shrink that axis partly.
// Radial kind: a sector swept clockwise from twelve o'clock around the
// mid-point (anticlockwise when reversed). The sprite is retained, not a
// child; its texture, rectangle, colour and blend are used. Anchor (0.5, 0.5),
// content size the sprite's.
class ProgressTimer : public Node {
public:
    enum class Type { kRadial, kBar };

    // An autoreleased timer over `sprite` (retained); null without sprite.
    // Starts as a radial timer at 0 percent, mid-point (0.5, 0.5), rate (1, 1).
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    Type getType() const { return _type; }
    void setType(Type type);
    // Clamped to 0..100.
    float getPercentage() const { return _percentage; }
    void setPercentage(float percentage);
    const Point& getMidpoint() const { return _midpoint; }
    // Each coordinate clamped to 0..1.
    void setMidpoint(const Point& midpoint);
    const Point& getBarChangeRate() const { return _barChangeRate; }
    // Each coordinate clamped to 0..1.
    void setBarChangeRate(const Point& rate);
    bool isReverseDirection() const { return _reverse; }
    void setReverseDirection(bool reverse);

    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);

    // The shape in node space as triangles (three vertices each), as last built.
    const std::vector<Vertex>& getTriangles() const;

    // Node.
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    ProgressTimer() = default;
    void rebuild() const;
    // The sprite's picture at (s, t) of its unit square (t up).
    Vertex sample(float s, float t) const;
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) const;

    Sprite* _sprite = nullptr;
    Type _type = Type::kRadial;
    float _percentage = 0;
    Point _midpoint{0.5f, 0.5f};
    Point _barChangeRate{1, 1};
    bool _reverse = false;
    mutable bool _dirty = true;
    mutable std::vector<Vertex> _triangles;  // node space, reused
    std::vector<Vertex> _world;              // reused each frame
    std::vector<uint16_t> _indices;          // 0, 1, 2, ... reused
};

}  // namespace stage
