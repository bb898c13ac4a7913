#include "scene/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "render/GLProgram.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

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
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    setTexture(texture);
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        // The rect is in design units, like the texture's content size.
        const float w = texture->getContentSize().width;
        const float h = texture->getContentSize().height;
        _uv = Rect(rect.origin.x / w, rect.origin.y / h, rect.size.width / w, rect.size.height / h);
    }
}

void ParticleSystemQuad::setShaderProgram(GLProgram* program) { assignRetained(_program, program); }

void ParticleSystemQuad::updateQuads(const AffineTransform& worldTransform) {
    // The batch never shrinks its storage, so a steady system stops allocating.
    _batch.resize(_particleCount);
    Quad* quads = _batch.getQuads();
    const AffineTransform worldInverse = worldTransform.inverse();
    const AffineTransform parentToNode = parentToNodeTransform();
    const float u0 = _uv.getMinX(), u1 = _uv.getMaxX();
    const float vTop = _uv.getMinY(), vBottom = _uv.getMaxY();
    for (unsigned int i = 0; i < _particleCount; ++i) {
        const Particle& p = _particles[i];
        const Point centre = particleCentre(p, worldInverse, parentToNode);
        const float half = p.size / 2;
        const Color4F& c = p.color;
        // Written so that a NaN gives 0 rather than an undefined conversion.
        auto unit = [](float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; };
        const float a = unit(c.a);
        auto channel = [&](float v) { return static_cast<uint8_t>(unit(v) * a * 255 + 0.5f); };
        const Color4B color{channel(c.r), channel(c.g), channel(c.b), static_cast<uint8_t>(a * 255 + 0.5f)};
        // Clockwise turn on screen, as nodes turn.
        const float radians = -degreesToRadians(p.rotation);
        const float cr = std::cos(radians), sr = std::sin(radians);
        auto corner = [&](float dx, float dy, float u, float v) {
            return Vertex{centre.x + dx * cr - dy * sr, centre.y + dx * sr + dy * cr, color, u, v};
        };
        Quad& q = quads[i];
        q.bl = corner(-half, -half, u0, vBottom);
        q.br = corner(half, -half, u1, vBottom);
        q.tl = corner(-half, half, u0, vTop);
        q.tr = corner(half, half, u1, vTop);
    }
    _batch.markDirty();
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    if (!_texture || _particleCount == 0) return;
    updateQuads(worldTransform);
    // Colours are premultiplied, so a SrcAlpha source factor would apply alpha twice.
    BlendFunc blend = _blend;
    if (blend.src == blend::kSrcAlpha) blend.src = blend::kOne;
    _batch.draw(renderer, worldTransform, _program, blend, _particleCount);
}

}  // namespace stage
