#include "scene/ParticleSystemQuad.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "render/GLProgram.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "scene/ParticleSimd.h"

// No multiply and add fused into one rounding in the particle loops: the
// four-at-a-time paths and the one-by-one ones round alike on every target.
#if defined(__clang__)
#pragma clang fp contract(off)
#endif

namespace stage {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plistFile)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithDictionary(const ValueMap& dictionary, const std::string& folder,
                                                             bool allowTextureFiles) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithDictionary(dictionary, folder, allowTextureFiles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned int count) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad::~ParticleSystemQuad() { releaseAndNull(_program); }

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    ParticleSystem::setTexture(texture);
    _batch.setTexture(texture);
    _uv = Rect(0, 0, 1, 1);
    _uvQuads = 0;
    _queued = false;
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    setTexture(texture);
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        // The rect is in design units, like the texture's content size.
        const float w = texture->getContentSize().width;
        const float h = texture->getContentSize().height;
        _uv = Rect(rect.origin.x / w, rect.origin.y / h, rect.size.width / w, rect.size.height / h);
        _uvQuads = 0;
        _queued = true;
    }
}

void ParticleSystemQuad::setShaderProgram(GLProgram* program) { assignRetained(_program, program); }

namespace {

// Cosine and sine of each angle in degrees, in a pass that the compiler runs
// on several particles at once: the angle comes down to within 45 degrees of
// a quarter turn, where short polynomials are within a few float steps of
// the exact values (sine to 4e-7, cosine to 3e-8); 0 gives exactly 1 and 0.
void cosSinOfDegrees(const float* __restrict degrees, unsigned int n, float* __restrict cosines,
                     float* __restrict sines) {
    constexpr float kRadiansPerQuarter = 1.57079632679489661923f;
    // Adding and taking away 1.5 x 2^23 rounds to the nearest whole number
    // (for |q| below 2^22, some 377 million degrees).
    constexpr float kRound = 12582912.0f;
    for (unsigned int i = 0; i < n; ++i) {
        const float q = degrees[i] * (1.0f / 90.0f);
        const float k = (q + kRound) - kRound;
        const float r = (q - k) * kRadiansPerQuarter;
        const float r2 = r * r;
        const float sr = r + r * r2 * (-1.0f / 6 + r2 * (1.0f / 120 + r2 * (-1.0f / 5040)));
        const float cr = 1 + r2 * (-0.5f + r2 * (1.0f / 24 + r2 * (-1.0f / 720 + r2 * (1.0f / 40320))));
        // The quarter turns: sin and cos of r + k * 90 degrees.
        const int quarter = static_cast<int>(k) & 3;
        const bool swap = quarter & 1;
        const float sinSign = quarter & 2 ? -1.0f : 1.0f;
        const float cosSign = (quarter + 1) & 2 ? -1.0f : 1.0f;
        sines[i] = sinSign * (swap ? cr : sr);
        cosines[i] = cosSign * (swap ? sr : cr);
    }
}

// Where a particle's centre is in node space: its position as it is
// (grouped), plus one offset that every live particle shares (an emitter that
// stayed put), or plus its own origin brought into node space.
enum class Origin { kNone, kShared, kEach };

struct QuadInputs {
    const float *posX, *posY, *originX, *originY, *size, *rotation;
    const float *red, *green, *blue, *alpha;
    const float *cosine, *sine;  // of the rotation, when turning
    const uint32_t* colors;      // Color4B bytes as one word (premultiply)
    AffineTransform toNode;      // origins into node space (kEach)
    Point offset;                // the shared origin in node space (kShared)

    // The inputs of the particles from `first` on.
    QuadInputs from(unsigned int first) const {
        QuadInputs rest = *this;
        for (const float** p : {&rest.posX, &rest.posY, &rest.originX, &rest.originY, &rest.size, &rest.rotation,
                                &rest.red, &rest.green, &rest.blue, &rest.alpha, &rest.cosine, &rest.sine}) {
            if (*p) *p += first;
        }
        if (rest.colors) rest.colors += first;
        return rest;
    }
};

static_assert(offsetof(Vertex, x) == 0 && offsetof(Vertex, y) == sizeof(float), "x and y are one pair");

inline void putColor(Vertex& v, uint32_t color) {
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + offsetof(Vertex, color), &color, sizeof color);
}

// Writes a vertex's position and colour (texture coordinates stay): the
// position as one 8-byte pair and the colour as one word, so a vertex is two
// stores (copied as a Point and a Color4B it would be six).
inline void put(Vertex& v, float x, float y, uint32_t color) {
    const float xy[2] = {x, y};
    std::memcpy(static_cast<void*>(&v), xy, sizeof xy);
    putColor(v, color);
}

// One quad per particle; the origin's and the turn's branches are decided
// once per call, not per particle.
template <Origin kOrigin, bool kTurning>
void fillQuads(const QuadInputs& in, unsigned int n, Quad* quads) {
    const AffineTransform& m = in.toNode;
    for (unsigned int i = 0; i < n; ++i) {
        Point centre(in.posX[i], in.posY[i]);
        if (kOrigin == Origin::kEach) {
            // m.apply(origin), spelt out here where nothing is fused.
            const float ox = in.originX[i], oy = in.originY[i];
            centre = Point(m.a * ox + m.c * oy + m.tx, m.b * ox + m.d * oy + m.ty) + centre;
        }
        if (kOrigin == Origin::kShared) centre = in.offset + centre;
        const float half = in.size[i] / 2;
        const uint32_t color = in.colors[i];
        Quad& quad = quads[i];
        if (!kTurning || in.rotation[i] == 0) {
            // No sine or cosine for a particle that does not turn.
            const float left = centre.x - half, right = centre.x + half;
            const float bottom = centre.y - half, top = centre.y + half;
            put(quad.bl, left, bottom, color);
            put(quad.br, right, bottom, color);
            put(quad.tl, left, top, color);
            put(quad.tr, right, top, color);
            continue;
        }
        // Clockwise turn on screen, as nodes turn.
        const float cr = in.cosine[i], sr = -in.sine[i];
        const auto corner = [&](Vertex& v, float dx, float dy) {
            put(v, centre.x + dx * cr - dy * sr, centre.y + dx * sr + dy * cr, color);
        };
        corner(quad.bl, -half, -half);
        corner(quad.br, half, -half);
        corner(quad.tl, -half, half);
        corner(quad.tr, half, half);
    }
}

template <Origin kOrigin>
void fillQuads(const QuadInputs& in, unsigned int n, Quad* quads, bool turning) {
    turning ? fillQuads<kOrigin, true>(in, n, quads) : fillQuads<kOrigin, false>(in, n, quads);
}

#if STAGE_PARTICLES_VECTOR
// Four particles' premultiplied colours as Color4B words, in the operations
// and order of the scalar premultiply below, so to the bit the same: max(v,
// 0) gives 0 for a NaN and for -0 and min(v, 1) gives 1 from 1 up, as the
// scalar clamp does. Products and sums are statements of their own, so no
// compiler fuses them into one rounding.
inline simd::u32x4 premultiplied4(const float* red, const float* green, const float* blue, const float* alpha) {
    using simd::f32x4;
    const f32x4 zero{}, one = simd::splat(1), full = simd::splat(255), half = simd::splat(0.5f);
    const f32x4 a = simd::min(simd::max(simd::load(alpha), zero), one);
    const auto byte = [&](const float* channel) {
        const f32x4 c = simd::min(simd::max(simd::load(channel), zero), one);
        const f32x4 scaled = c * a * full;
        return simd::u32x4(simd::truncate(scaled + half));
    };
    const f32x4 scaled = a * full;
    const simd::u32x4 w = simd::u32x4(simd::truncate(scaled + half));
    return byte(red) | byte(green) << 8 | byte(blue) << 16 | w << 24;
}

// One corner of four quads: lane k is particle k's.
struct Corner4 {
    simd::f32x4 x, y;
};

// Lane kLane of a corner into its vertex. Lanes are picked by constants
// only: a lane picked by a variable sends the vectors through memory, which
// costs WebAssembly more than the four-at-a-time arithmetic saves.
template <int kLane>
inline void putCorner(Vertex& vertex, Corner4 corner, uint32_t color) {
    put(vertex, corner.x[kLane], corner.y[kLane], color);
}

template <int kLane>
inline void putQuad(Quad& quad, const Corner4 (&corners)[4], simd::u32x4 colors) {
    const uint32_t color = colors[kLane];
    putCorner<kLane>(quad.bl, corners[0], color);
    putCorner<kLane>(quad.br, corners[1], color);
    putCorner<kLane>(quad.tl, corners[2], color);
    putCorner<kLane>(quad.tr, corners[3], color);
}

// Quads four at a time with their colours, as fillQuads and premultiply
// make them one by one (the same operations in the same order; a turn of 0
// goes through the turning arithmetic here, which gives the unturned corners
// but for the sign of a zero). Writing the quads is what bounds this loop,
// so the colours come nearly for free here rather than in a pass of their
// own. Gives how many particles it did (a multiple of four); the rest are
// left to those two.
template <Origin kOrigin, bool kTurning>
unsigned int fillQuads4(const QuadInputs& in, unsigned int n, Quad* quads) {
    using simd::f32x4;
    using simd::load;
    using simd::splat;
    const AffineTransform& m = in.toNode;
    const f32x4 halve = splat(0.5f);  // size / 2, exactly
    unsigned int i = 0;
    for (; i + 4 <= n; i += 4) {
        f32x4 x = load(in.posX + i), y = load(in.posY + i);
        if (kOrigin == Origin::kEach) {
            const f32x4 ox = load(in.originX + i), oy = load(in.originY + i);
            // Each product its own statement: never fused into one rounding.
            const f32x4 ax = splat(m.a) * ox, cy = splat(m.c) * oy, bx = splat(m.b) * ox, dy = splat(m.d) * oy;
            const f32x4 wx = ax + cy, wy = bx + dy;
            x = (wx + splat(m.tx)) + x;
            y = (wy + splat(m.ty)) + y;
        }
        if (kOrigin == Origin::kShared) {
            x = splat(in.offset.x) + x;
            y = splat(in.offset.y) + y;
        }
        const f32x4 half = load(in.size + i) * halve;
        // The corners in the order bl, br, tl, tr.
        Corner4 corners[4];
        if (kTurning) {
            // Clockwise: the corner (dx, dy) = (+-half, +-half) goes to
            // (x + dx cos + dy sin, y - dx sin + dy cos), as fillQuads adds it up.
            const f32x4 cosine = load(in.cosine + i), sine = load(in.sine + i);
            const f32x4 hc = half * cosine;
            // half * -sin: the sign flipped, as multiplying by -sin would.
            const f32x4 hs = -(half * sine);
            const f32x4 xMinus = x - hc, xPlus = x + hc;
            const f32x4 yMinus = y - hs, yPlus = y + hs;
            corners[0] = {xMinus + hs, yMinus - hc};
            corners[1] = {xPlus + hs, yPlus - hc};
            corners[2] = {xMinus - hs, yMinus + hc};
            corners[3] = {xPlus - hs, yPlus + hc};
        } else {
            const f32x4 left = x - half, right = x + half;
            const f32x4 bottom = y - half, top = y + half;
            corners[0] = {left, bottom};
            corners[1] = {right, bottom};
            corners[2] = {left, top};
            corners[3] = {right, top};
        }
        const simd::u32x4 colors = premultiplied4(in.red + i, in.green + i, in.blue + i, in.alpha + i);
        putQuad<0>(quads[i], corners, colors);
        putQuad<1>(quads[i + 1], corners, colors);
        putQuad<2>(quads[i + 2], corners, colors);
        putQuad<3>(quads[i + 3], corners, colors);
    }
    return i;
}

template <Origin kOrigin>
unsigned int fillQuads4(const QuadInputs& in, unsigned int n, Quad* quads, bool turning) {
    return turning ? fillQuads4<kOrigin, true>(in, n, quads) : fillQuads4<kOrigin, false>(in, n, quads);
}
#endif

// Premultiplied byte colours, in a pass of their own that the compiler can
// run on several particles at once.
void premultiply(unsigned int n, const float* __restrict red, const float* __restrict green,
                 const float* __restrict blue, const float* __restrict alpha, uint32_t* __restrict out) {
    unsigned int i = 0;
#if STAGE_PARTICLES_VECTOR
    for (; i + 4 <= n; i += 4) simd::store(out + i, premultiplied4(red + i, green + i, blue + i, alpha + i));
#endif
    // Clamped into 0..1, a NaN giving 0 rather than an undefined conversion.
    const auto unit = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
    // Through int: the same bytes for 0..255.5, and a conversion that the
    // compiler does four at a time.
    const auto byte = [](float v) { return static_cast<uint32_t>(static_cast<int32_t>(v)); };
    for (; i < n; ++i) {
        const float a = unit(alpha[i]);
        const uint32_t r = byte(unit(red[i]) * a * 255 + 0.5f), g = byte(unit(green[i]) * a * 255 + 0.5f),
                       b = byte(unit(blue[i]) * a * 255 + 0.5f), w = byte(a * 255 + 0.5f);
        if constexpr (std::endian::native == std::endian::little) {
            out[i] = r | g << 8 | b << 16 | w << 24;
        } else {
            out[i] = r << 24 | g << 16 | b << 8 | w;
        }
    }
}

bool anyNonZero(const float* __restrict values, unsigned int n) {
    int found = 0;
    for (unsigned int i = 0; i < n; ++i) found |= values[i] != 0 ? 1 : 0;
    return found != 0;
}

}  // namespace

void ParticleSystemQuad::updateQuads(const AffineTransform& worldTransform) {
    // The batch never shrinks its storage, so a steady system stops allocating.
    const unsigned int n = _particleCount;
    _batch.resize(n);
    // Quads past the batch's size lose their texture coordinates.
    _uvQuads = std::min(_uvQuads, n);
    const Pool& q = _pool;
    if (_colors.size() < n) _colors.resize(q.capacity);
    QuadInputs in{.posX = q.posX.data(),
                  .posY = q.posY.data(),
                  .originX = q.originX.data(),
                  .originY = q.originY.data(),
                  .size = q.size.data(),
                  .rotation = q.rotation.data(),
                  .red = q.red.data(),
                  .green = q.green.data(),
                  .blue = q.blue.data(),
                  .alpha = q.alpha.data(),
                  .cosine = nullptr,
                  .sine = nullptr,
                  .colors = _colors.data(),
                  .toNode = AffineTransform::identity(),
                  .offset = Point()};
    // Free particles sit where they were emitted in the world, relative ones
    // in the parent: their origin comes back into node space through the
    // inverse of the matching transform. Grouped ones are in node space.
    if (_positionType == PositionType::kFree) in.toNode = worldTransform.inverse();
    if (_positionType == PositionType::kRelative) in.toNode = parentToNodeTransform();
    const Origin origin = _positionType == PositionType::kGrouped ? Origin::kNone
                          : _originsDiffer                        ? Origin::kEach
                                                                  : Origin::kShared;
    if (origin == Origin::kShared) in.offset = in.toNode.apply(_firstOrigin);
    const bool turning = _anyTurning && anyNonZero(in.rotation, n);
    if (turning) {
        if (_turns.size() < 2 * size_t(q.capacity)) _turns.resize(2 * size_t(q.capacity));
        cosSinOfDegrees(in.rotation, n, _turns.data(), _turns.data() + q.capacity);
        in.cosine = _turns.data();
        in.sine = _turns.data() + q.capacity;
    }
    Quad* const quads = _batch.getQuads();
    unsigned int done = 0;
#if STAGE_PARTICLES_VECTOR
    switch (origin) {
        case Origin::kNone: done = fillQuads4<Origin::kNone>(in, n, quads, turning); break;
        case Origin::kShared: done = fillQuads4<Origin::kShared>(in, n, quads, turning); break;
        case Origin::kEach: done = fillQuads4<Origin::kEach>(in, n, quads, turning); break;
    }
#endif
    const QuadInputs rest = in.from(done);
    premultiply(n - done, rest.red, rest.green, rest.blue, rest.alpha, _colors.data() + done);
    switch (origin) {
        case Origin::kNone: fillQuads<Origin::kNone>(rest, n - done, quads + done, turning); break;
        case Origin::kShared: fillQuads<Origin::kShared>(rest, n - done, quads + done, turning); break;
        case Origin::kEach: fillQuads<Origin::kEach>(rest, n - done, quads + done, turning); break;
    }
    // Texture coordinates are the same for every particle and every frame:
    // written once per quad, again only after the rectangle changes.
    const float u0 = _uv.getMinX(), u1 = _uv.getMaxX(), vTop = _uv.getMinY(), vBottom = _uv.getMaxY();
    for (unsigned int i = _uvQuads; i < n; ++i) {
        Quad& quad = quads[i];
        quad.bl.u = u0, quad.bl.v = vBottom;
        quad.br.u = u1, quad.br.v = vBottom;
        quad.tl.u = u0, quad.tl.v = vTop;
        quad.tr.u = u1, quad.tr.v = vTop;
    }
    _uvQuads = n;
    _batch.markDirty();
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!_texture || _particleCount == 0) return;
    updateQuads(worldTransform);
    // Colours are premultiplied, so a SrcAlpha source factor would apply alpha twice.
    BlendFunc blend = _blend;
    if (blend.src == blend::kSrcAlpha) blend.src = blend::kOne;
    if (!_queued) {
        _batch.draw(renderer, worldTransform, _program, blend, _particleCount);
        return;
    }
    const unsigned int n = _particleCount;
    if (_world.size() < n) _world.resize(getTotalParticles());
    const Quad* quads = _batch.getQuads();
    for (unsigned int i = 0; i < n; ++i) _world[i] = transformedQuad(quads[i], worldTransform);
    renderer.drawQuads(_world.data(), n, DrawState{_texture, _program, blend, PrimitiveMode::kTriangles});
}

}  // namespace stage
