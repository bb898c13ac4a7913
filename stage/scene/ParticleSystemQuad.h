#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/QuadBatch.h"
#include "scene/ParticleSystem.h"

namespace stage {

class GLProgram;

// A particle system drawn as one textured quad per particle (its size wide,
// turned by its rotation, tinted by its colour), all in one GL call through a
// quad batch. The texture rectangle defaults to the whole texture.
class ParticleSystemQuad : public ParticleSystem {
public:
    // An autoreleased system read from a particle property list; null and one
    // log line when the file cannot be read.
    static ParticleSystemQuad* create(const std::string& plistFile);
    // An autoreleased system made from a dictionary (see initWithDictionary).
    static ParticleSystemQuad* createWithDictionary(const ValueMap& dictionary, const std::string& folder,
                                                    bool allowTextureFiles = true);
    static ParticleSystemQuad* createWithTotalParticles(unsigned int count);
    ~ParticleSystemQuad() override;

    // Shows `rect` (design units, origin top left) of the texture on every
    // particle. Such a texture is an atlas the system shares with other
    // pictures, so its quads then go through the renderer's queue (in world
    // space) and batch with theirs; a whole texture of its own draws from
    // the system's quad batch in one call of its own.
    void setTextureWithRect(Texture2D* texture, const Rect& rect) override;
    void setTexture(Texture2D* texture) override;
    bool drawsThroughQueue() const { return _queued; }
    // Program (retained); null: the built-in textured one.
    void setShaderProgram(GLProgram* program);

    // The quads of the last draw, in node space.
    const QuadBatch& getQuadBatch() const { return _batch; }
    // Fills the batch from the live particles for a node-to-world transform
    // (draw does this; tests call it without GL).
    void updateQuads(const AffineTransform& worldTransform);

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    ParticleSystemQuad() = default;

    QuadBatch _batch;
    GLProgram* _program = nullptr;
    Rect _uv{0, 0, 1, 1};           // texture coordinates, v down
    unsigned int _uvQuads = 0;      // leading quads of the batch that hold _uv
    std::vector<uint32_t> _colors;  // scratch of updateQuads (Color4B bytes), grown to the pool once
    std::vector<float> _turns;      // scratch of updateQuads: cosines, then sines from the pool's capacity
    std::vector<Quad> _world;       // scratch of a queued draw, grown to the pool once
    bool _queued = false;           // the texture is part of an atlas
};

}  // namespace stage
