#include "AnimationEffect.h"

#include "Animation/FlashAnimationMgr.h"
#include "GUI/LayerStack.h"
#include "Globals.h"
#include "Libs/TavAnimation/TavAnimation.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace {

// The catalogue's creation steps hold no state, so a stand-in serves while the
// game has no catalogue (animationMgr is made by nothing at start-up).
FlashAnimationMgr& catalogue(FlashAnimationMgr& standIn) { return animationMgr ? *animationMgr : standIn; }

}  // namespace

TavAnimation* AnimationEffect::create(const std::string& animation, const std::string& movement) {
    FlashAnimationMgr standIn;
    return start(catalogue(standIn).createAnimation(animation), movement);
}

TavAnimation* AnimationEffect::create(const std::string& animation, const std::string& movement,
                                      const stage::Point& position) {
    TavAnimation* node = create(animation, movement);
    if (node) node->setPosition(position);
    return node;
}

TavAnimation* AnimationEffect::create(const std::string& animation, const std::string& movement,
                                      const stage::BlendFunc& blend) {
    FlashAnimationMgr standIn;
    return start(catalogue(standIn).createAnimationB(animation, blend), movement);
}

TavAnimation* AnimationEffect::create(const std::string& animation, const std::string& movement,
                                      const stage::Point& position, const stage::BlendFunc& blend) {
    TavAnimation* node = create(animation, movement, blend);
    if (node) node->setPosition(position);
    return node;
}

TavAnimation* AnimationEffect::start(TavAnimation* node, const std::string& movement) {
    if (!node) return nullptr;  // the node has logged why
    stage::Node* layer = LayerStack::layer(kLayerIndex);
    if (!layer) {
        stage::logAt(stage::LogLevel::kWarning, "AnimationEffect: no layer %d for %s", kLayerIndex, movement.c_str());
        return nullptr;
    }
    node->setPosition(0, 0);
    node->play(movement, -1, -1, -1);
    layer->addChild(node);
    animation = node;
    node->setUserObject(this);
    node->setAnimationListener(this);
    return node;
}

void AnimationEffect::onAnimationEvent(int, const std::string&) {
    TavAnimation* node = animation;
    if (!node) return;
    animation = nullptr;
    node->setAnimationListener(nullptr);
    // The armature is still in its step: the node (and with it this effect)
    // must outlive the call, so it goes with the frame's pool, not now.
    node->retain();
    node->removeFromParentAndCleanup(true);
    node->autorelease();
}
