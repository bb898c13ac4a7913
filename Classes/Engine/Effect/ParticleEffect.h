#pragma once

#include <string>

#include "BaseEffect.h"

namespace stage {
class Node;
class ParticleSystemQuad;
}  // namespace stage

// One particle burst read from a particle property-list file. The effect is a
// thin starter: the engine runs the particle system and removes it from its
// parent when it has finished. A `new` effect starts with one reference owned
// by the caller.
class ParticleEffect : public BaseEffect {
public:
    // The tag every burst's particle system carries.
    static constexpr int kParticleTag = 42;
    // Layer of the layer stack that takes a burst without a parent.
    static constexpr int kDefaultLayerIndex = 3;

    ParticleEffect() = default;
    // Releases the effect's reference to its particle system (the parent keeps its own).
    ~ParticleEffect() override;

    // Makes the particle system from `file` (resolved by the file utilities) and
    // adds it to `parent`, or to layer 3 when `parent` is null: tag 42, position
    // (0, 0), removed when finished, additive blending, free position type.
    // False (the engine's log line; `particles` stays null) when the file cannot
    // be read or there is no parent to take it. Call once.
    bool create(const std::string& file, stage::Node* parent);

    // The particle system made by create (retained by the effect), or null.
    stage::ParticleSystemQuad* getParticles() const { return particles; }

    stage::ParticleSystemQuad* particles = nullptr;
};
