/*
 * Starts one particle burst from a file, in the given parent or a default layer, and holds its own
 * reference so that the pointer stays valid after the engine has removed the finished burst.
 */
#include "ParticleEffect.h"

#include "GUI/LayerStack.h"
#include "base/Log.h"
#include "scene/Node.h"
#include "scene/ParticleSystemQuad.h"

ParticleEffect::~ParticleEffect() { stage::releaseAndNull(particles); }

bool ParticleEffect::create(const std::string& file, stage::Node* parent) {
    if (!parent) parent = LayerStack::layer(kDefaultLayerIndex);
    // Checked before loading, so no system is made without a place for it.
    if (!parent) {
        stage::logAt(stage::LogLevel::kWarning, "ParticleEffect: no parent for %s", file.c_str());
        return false;
    }
    stage::ParticleSystemQuad* system = stage::ParticleSystemQuad::create(file);
    if (!system) return false;
    stage::assignRetained(particles, system);
    parent->addChild(system);
    system->setTag(kParticleTag);
    system->setPosition(0, 0);
    system->setAutoRemoveOnFinish(true);
    system->setBlendAdditive(true);
    system->setPositionType(stage::ParticleSystem::PositionType::kFree);
    return true;
}
