#include "EffectMgr.h"

#include <algorithm>

#include "ParticleEffect.h"
#include "run/Director.h"
#include "scene/Layer.h"
#include "scene/ParticleSystemQuad.h"

ParticleEffect* EffectMgr::addParticleEffect(const std::string& file, stage::Node* parent) {
    auto* effect = new ParticleEffect();
    effect->create(file, parent);
    effect->autorelease();
    return effect;
}

ParticleEffect* EffectMgr::addParticleEffect(const std::string& file, const stage::Point& position, stage::Node* parent,
                                             float duration) {
    ParticleEffect* effect = addParticleEffect(file, parent);
    stage::ParticleSystemQuad* particles = effect->particles;
    if (!particles) return effect;
    particles->setPosition(position);
    particles->setScale(particleScale(stage::Director::getInstance()->getFrameSize()));
    particles->setAutoRemoveOnFinish(true);
    if (duration != 0) particles->setDuration(duration);
    return effect;
}

void EffectMgr::playFeverModeBgEffect(stage::Layer* layer, float x, float y) {
    const stage::Point at(x, y);
    for (const char* file : {kFeverRing, kFeverFirewood, kFeverMini}) addParticleEffect(file, at, layer, 0);
}

float EffectMgr::particleScale(const stage::Size& pixels) {
    // The bursts were drawn for an 800 x 480 landscape screen.
    return std::max(pixels.width / 800.0f, pixels.height / 480.0f);
}
