/*
 * Shows part of a sprite, as a growing bar or a sweep around a midpoint, by cutting the sprite's
 * quad into triangles. The setters store state and mark the shape dirty; the triangles are rebuilt
 * when they are next asked for or drawn. Shapes are worked out in a unit square, (0, 0) bottom
 * left and (1, 1) top right, then mapped onto the quad. Texture, colour, program and blending are
 * read from the sprite at each draw.
 */
#include "scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "render/Renderer.h"
#include "scene/Sprite.h"

namespace stage {

namespace {

constexpr float kTwoPi = 2 * kPi;

// Position and texture coordinates are blended, but the colour is simply a's; draw overwrites it
// anyway.
Vertex lerp(const Vertex& a, const Vertex& b, float f) {
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.color, a.u + (b.u - a.u) * f, a.v + (b.v - a.v) * f};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() { releaseAndNull(_sprite); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    assignRetained(_sprite, sprite);
    setContentSize(_sprite->getContentSize());
    _dirty = true;
}

void ProgressTimer::setType(Type type) {
    _type = type;
    _dirty = true;
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN is tested first because clamp would let it through, and it would then never equal the
    // stored percentage.
    float clamped = std::isnan(percentage) ? 0.0f : std::clamp(percentage, 0.0f, 100.0f);
    if (clamped == _percentage) return;
    _percentage = clamped;
    _dirty = true;
}

void ProgressTimer::setMidpoint(const Point& midpoint) {
    _midpoint = Point(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
    _dirty = true;
}

void ProgressTimer::setBarChangeRate(const Point& rate) {
    _barChangeRate = Point(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
    _dirty = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    _reverse = reverse;
    _dirty = true;
}

const std::vector<Vertex>& ProgressTimer::getTriangles() const {
    rebuild();
    return _triangles;
}

// Blends along the bottom and top edges by s, then between them by t, so (0.5, 0.5) gives the
// quad's middle.
Vertex ProgressTimer::sample(float s, float t) const {
    const Quad& q = _sprite->getQuad();
    return lerp(lerp(q.bl, q.br, s), lerp(q.tl, q.tr, s), t);
}

void ProgressTimer::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) const {
    _triangles.push_back(a);
    _triangles.push_back(b);
    _triangles.push_back(c);
}

void ProgressTimer::rebuild() const {
    if (!_dirty) return;
    // Cleared before the early returns, so an empty shape is cached too.
    _dirty = false;
    _triangles.clear();
    if (!_sprite) return;
    const float alpha = _percentage / 100.0f;
    if (alpha <= 0) return;

    if (_type == Type::kBar) {
        // A rate of 0 keeps an axis at full extent, a rate of 1 makes it follow the percentage. At
        // 25% with rate 1 and midpoint 0.5, the extent is 0.25 and the bar spans 0.375 to 0.625.
        float extentX = (1 - _barChangeRate.x) + _barChangeRate.x * alpha;
        float extentY = (1 - _barChangeRate.y) + _barChangeRate.y * alpha;
        float x0 = _midpoint.x * (1 - extentX);
        float y0 = _midpoint.y * (1 - extentY);
        Vertex bl = sample(x0, y0), br = sample(x0 + extentX, y0);
        Vertex tl = sample(x0, y0 + extentY), tr = sample(x0 + extentX, y0 + extentY);
        addTriangle(bl, br, tl);
        addTriangle(tl, br, tr);
        return;
    }

    // At a full turn the end ray falls on the start ray, so the whole quad is emitted directly.
    if (alpha >= 1) {
        Vertex bl = sample(0, 0), br = sample(1, 0), tl = sample(0, 1), tr = sample(1, 1);
        addTriangle(bl, br, tl);
        addTriangle(tl, br, tr);
        return;
    }
    // Angles run clockwise from twelve o'clock (mirrored when reversed).
    const float mx = _midpoint.x, my = _midpoint.y;
    const float side = _reverse ? -1.0f : 1.0f;
    // Follows a ray from the midpoint to the nearest edge it meets. Components near zero are
    // skipped, as dividing by them would blow up. From (0.5, 0.5), a quarter turn gives t = 0.5
    // and the point (1, 0.5).
    auto boundary = [&](float angle) {
        float dx = side * std::sin(angle), dy = std::cos(angle);
        float t = 2;  // longer than any way out of the unit square
        if (dx > 1e-6f) t = std::min(t, (1 - mx) / dx);
        if (dx < -1e-6f) t = std::min(t, -mx / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - my) / dy);
        if (dy < -1e-6f) t = std::min(t, -my / dy);
        return Point(mx + dx * t, my + dy * t);
    };
    const float end = alpha * kTwoPi;
    struct Corner {
        float angle;
        Point at;
    };
    Corner corners[4];
    int cornerCount = 0;
    for (Point c : {Point(0, 1), Point(1, 1), Point(1, 0), Point(0, 0)}) {
        float dx = c.x - mx, dy = c.y - my;
        // A corner lying on the midpoint has no direction.
        if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f) continue;
        // With x passed first, atan2 measures from straight up; negative results are moved into
        // the second half turn.
        float angle = std::atan2(side * dx, dy);
        if (angle < 0) angle += kTwoPi;
        if (angle > 0 && angle < end) corners[cornerCount++] = {angle, c};
    }
    // Insertion sort of at most four corners (std::sort here trips GCC's
    // array-bounds warning at -O3).
    for (int i = 1; i < cornerCount; ++i) {
        for (int j = i; j > 0 && corners[j].angle < corners[j - 1].angle; --j) std::swap(corners[j], corners[j - 1]);
    }

    const Vertex centre = sample(mx, my);
    Point previous = boundary(0);
    // Fans out from the midpoint through each corner passed, ending at the end ray. A centred 50%
    // sweep runs (0.5, 1), (1, 1), (1, 0), (0.5, 0): three triangles.
    for (int i = 0; i <= cornerCount; ++i) {
        Point next = i < cornerCount ? corners[i].at : boundary(end);
        addTriangle(centre, sample(previous.x, previous.y), sample(next.x, next.y));
        previous = next;
    }
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    rebuild();
    if (_triangles.empty() || !_sprite || !_sprite->getTexture()) return;
    uint8_t opacity = static_cast<uint8_t>(_sprite->getOpacity() * _displayedOpacity / 255);
    Color4B color = Renderer::vertexColor(_sprite->getColor(), opacity);
    _world.resize(_triangles.size());
    // Transforms into a separate array, so the cached triangles stay in node space and survive the
    // node's moves.
    for (size_t i = 0; i < _triangles.size(); ++i) {
        _world[i] = transformedVertex(_triangles[i], worldTransform);
        _world[i].color = color;
    }
    while (_indices.size() < _world.size()) _indices.push_back(static_cast<uint16_t>(_indices.size()));
    DrawState state;
    state.texture = _sprite->getTexture();
    state.program = _sprite->getShaderProgram();
    state.blend = _sprite->getBlendFunc();
    state.mode = PrimitiveMode::kTriangles;
    // Indices simply count up from 0 and the list never shrinks, so the count passed is that of
    // the vertices.
    renderer.drawPrimitives(_world.data(), _world.size(), _indices.data(), _world.size(), state);
}

}  // namespace stage
