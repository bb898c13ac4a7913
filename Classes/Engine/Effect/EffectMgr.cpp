/*
 * Starts visual effects and passes the end of a move on to listeners. Particle and animation
 * effects are autoreleased and handed back to the caller, while moves and flying text are released
 * as soon as they are started and live on through their end call-backs. A finished move comes back
 * through the global effectMgr to onMoveEvent, which walks the listener list, the manager's only
 * state.
 */
#include "EffectMgr.h"

#include <algorithm>

#include "Animation/FlashAnimationMgr.h"
#include "AnimationEffect.h"
#include "EffectEventListener.h"
#include "Globals.h"
#include "Libs/TavAnimation/TavAnimation.h"
#include "MoveEffect.h"
#include "NodeFlyFlowPanMove.h"
#include "ParticleEffect.h"
#include "ScreenUtils.h"
#include "TextFlyEffect.h"
#include "base/Log.h"
#include "run/Director.h"
#include "scene/Layer.h"
#include "scene/ParticleSystemQuad.h"

// The effect is returned even when create made no particle system, so callers must check its
// particles before using them.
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
    // Without a particle system there is nothing to place or scale, but the caller still gets the
    // effect object.
    if (!particles) return effect;
    particles->setPosition(position);
    particles->setScale(particleScale(stage::Director::getInstance()->getFrameSize()));
    // Lets the finished burst leave the scene by itself, as the manager keeps no record of it to
    // remove it later.
    particles->setAutoRemoveOnFinish(true);
    if (duration != 0) particles->setDuration(duration);
    return effect;
}

void EffectMgr::playFeverModeBgEffect(stage::Layer* layer, float x, float y) {
    const stage::Point at(x, y);
    for (const char* file : {kFeverRing, kFeverFirewood, kFeverMini}) addParticleEffect(file, at, layer, 0);
}

// Taking the larger ratio makes the burst cover the window in both directions. A 1600 x 720 window
// gives 2.0 and 1.5, so the scale is 2.0.
float EffectMgr::particleScale(const stage::Size& pixels) {
    // The bursts were drawn for an 800 x 480 landscape screen.
    return std::max(pixels.width / 800.0f, pixels.height / 480.0f);
}

// On success the node holds the effect as its user object, so the effect outlives the pool's
// release. On failure nothing else holds it and the pool frees it. The node keeps its own scale
// here, unlike in the overloads that take a position.
AnimationEffect* EffectMgr::addAnimationEffect(const std::string& animation, const std::string& movement) {
    auto* effect = new AnimationEffect();
    effect->create(animation, movement);
    effect->autorelease();
    return effect;
}

AnimationEffect* EffectMgr::addAnimationEffect(const std::string& animation, const std::string& movement,
                                               const stage::Point& position) {
    auto* effect = new AnimationEffect();
    // create answers null when the armature or its layer is missing, so the scale is set only on a
    // node that was really made.
    if (TavAnimation* node = effect->create(animation, movement, position)) node->setScale(ScreenUtils::imageScale());
    effect->autorelease();
    return effect;
}

AnimationEffect* EffectMgr::addAnimationEffect(const std::string& animation, const std::string& movement,
                                               const stage::Point& position, const stage::BlendFunc& blend) {
    auto* effect = new AnimationEffect();
    if (TavAnimation* node = effect->create(animation, movement, position, blend))
        node->setScale(ScreenUtils::imageScale());
    effect->autorelease();
    return effect;
}

TavAnimation* EffectMgr::addAnimation(const char* animation, const char* movement, float x, float y,
                                      stage::Node* parent, int loop) {
    if (!animation || !movement) {
        stage::logAt(stage::LogLevel::kWarning, "EffectMgr::addAnimation: no animation or movement name");
        return nullptr;
    }
    // The catalogue's steps hold no state, so a stand-in serves while the game has none.
    FlashAnimationMgr standIn;
    FlashAnimationMgr* catalogue = animationMgr ? animationMgr : &standIn;
    return catalogue->addAnimation(animation, movement, x, y, parent, loop);
}

// The finish report is set before create starts the move, so it is in place however soon the move
// ends.
void EffectMgr::addMoveEffect(stage::Node* node, const stage::Point& target) {
    if (!node) return;
    auto* effect = new MoveEffect();
    // The end goes to the app's manager, whichever one started the move.
    effect->setFinishReport([](MoveEffect* finished) {
        // The global is read when the move ends, not captured at the start; with no manager set by
        // then, nobody is told.
        if (effectMgr) effectMgr->onMoveEvent(finished);
    });
    effect->create(node, target);
    // Gives up the reference from new. If create started nothing, this frees the effect at once,
    // so it must not be touched afterwards.
    effect->release();  // a started move is held by its end call-back
}

void EffectMgr::addEventListener(EffectEventListener* listener) {
    // Dropping null here lets onMoveEvent call each entry without a check.
    if (listener) listeners.push_back(listener);
}

// A listener registered twice loses both entries in one call.
void EffectMgr::removeEventListener(EffectEventListener* listener) { std::erase(listeners, listener); }

void EffectMgr::onMoveEvent(MoveEffect* effect) {
    // By index: a listener may add or remove listeners from its call.
    for (size_t i = 0; i < listeners.size(); ++i) listeners[i]->onMoveFinished(effect);
}

void EffectMgr::addTextFlyEffect(const stage::Point& position, const std::string& text, int layerIndex) {
    auto* effect = new TextFlyEffect();
    effect->create(position, text, layerIndex);
    effect->release();  // a started flight is held by its end call-back
}

void EffectMgr::addTextFlyEffect(const stage::Point& position, const std::string& text) {
    addTextFlyEffect(position, text, kTextFlyLayerIndex);
}

void EffectMgr::flyFlowPanMove(stage::Node* node, stage::Node* parent, const stage::Point& center, float radius,
                               int count, const stage::Point& target, float scaleX, float scaleY, float startAngle,
                               float sweep, float moveMillis, bool reverse, stage::Ref* callbackTarget,
                               stage::SelCallFuncN callback) {
    if (!node || !parent) {
        stage::logAt(stage::LogLevel::kWarning, "EffectMgr::flyFlowPanMove: no node or parent");
        return;
    }
    // The flyer is set up with its whole flight before it joins the parent, and the parent's child
    // list then keeps it alive.
    NodeFlyFlowPanMove* flyer = NodeFlyFlowPanMove::create();
    if (!flyer) return;
    flyer->flyFlowPanMove(node, center, radius, count, target, scaleX, scaleY, startAngle, sweep, moveMillis, reverse,
                          callbackTarget, callback);
    parent->addChild(flyer);
}
