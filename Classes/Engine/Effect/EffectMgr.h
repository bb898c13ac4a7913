#pragma once

#include <string>
#include <vector>

#include "action/CallFunc.h"
#include "base/Color.h"
#include "base/Geometry.h"

namespace stage {
class Layer;
class Node;
class Ref;
}  // namespace stage

class AnimationEffect;
class EffectEventListener;
class MoveEffect;
class ParticleEffect;
class TavAnimation;

// The one place that starts short-lived visual effects; one instance for the
// run, the global `effectMgr`: particle bursts, one-shot skeletal animations,
// flying text, curved moves into layer 4 and the flow-pan flight. Each effect
// builds engine nodes and actions, puts them in a layer of the stack and lets
// the engine run them; the manager keeps no effect. Main thread only.
class EffectMgr {
public:
    // Layer of the stack that takes flying text when the caller names none.
    static constexpr int kTextFlyLayerIndex = 3;

    EffectMgr() = default;
    // Forgets the listeners (not owned).
    ~EffectMgr() = default;
    EffectMgr(const EffectMgr&) = delete;
    EffectMgr& operator=(const EffectMgr&) = delete;

    // A burst of `file` in `parent` (layer 3 when null), as ParticleEffect::create
    // makes it. The effect is autoreleased: valid until the end of the frame
    // (retain it to keep it); its `particles` is null when the file cannot be read.
    ParticleEffect* addParticleEffect(const std::string& file, stage::Node* parent);
    // The same, then at `position`, scaled by the larger of window width / 800
    // and window height / 480 (window in pixels), removed when finished, and
    // emitting for `duration` seconds (0 keeps the file's duration).
    ParticleEffect* addParticleEffect(const std::string& file, const stage::Point& position, stage::Node* parent,
                                      float duration);
    // Three bursts at (x, y) in `layer`, duration 0, in this order:
    // kFeverRing, kFeverFirewood, kFeverMini.
    void playFeverModeBgEffect(stage::Layer* layer, float x, float y);

    // A one-shot animation of armature `animation` playing `movement` once on
    // layer 3, removed when the movement ends (AnimationEffect::create). The
    // effect is autoreleased and owned by its node; its animation is null when
    // the node could not be made.
    AnimationEffect* addAnimationEffect(const std::string& animation, const std::string& movement);
    // The same at `position`, scaled by ScreenUtils::imageScale().
    AnimationEffect* addAnimationEffect(const std::string& animation, const std::string& movement,
                                        const stage::Point& position);
    // The same drawn with `blend`.
    AnimationEffect* addAnimationEffect(const std::string& animation, const std::string& movement,
                                        const stage::Point& position, const stage::BlendFunc& blend);
    // A catalogue animation scaled by ScreenUtils::imageScale(), at (x, y), added
    // to `parent` (when given) and played with the catalogue's playA (loop 0
    // once, 1 loops; it advances even off screen). No listener: it stays until
    // its owner removes it. The node, or null (null names: one log line).
    TavAnimation* addAnimation(const char* animation, const char* movement, float x, float y, stage::Node* parent,
                               int loop);

    // Flies `node` along a curve into layer 4 at `target` (MoveEffect), then
    // tells the listeners. Nothing for a null node.
    void addMoveEffect(stage::Node* node, const stage::Point& target);
    // Appends a listener (not owned; null is ignored; a repeat is called twice).
    void addEventListener(EffectEventListener* listener);
    // Removes every entry of `listener`.
    void removeEventListener(EffectEventListener* listener);
    // Calls onMoveFinished(effect) on every listener in registration order.
    void onMoveEvent(MoveEffect* effect);
    const std::vector<EffectEventListener*>& getListeners() const { return listeners; }

    // `text` rising from `position` and fading out in layer `layerIndex`,
    // removed after 2.0 s (TextFlyEffect). Nothing for a layer outside the stack.
    void addTextFlyEffect(const stage::Point& position, const std::string& text, int layerIndex);
    // The same in layer 3.
    void addTextFlyEffect(const stage::Point& position, const std::string& text);

    // Makes a NodeFlyFlowPanMove, starts its flyFlowPanMove with these
    // arguments (the call-back is `(callbackTarget->*callback)(node)`, none when
    // either is null), then adds the flyer to `parent`. Nothing (one log line)
    // for a null node or parent.
    void flyFlowPanMove(stage::Node* node, stage::Node* parent, const stage::Point& center, float radius, int count,
                        const stage::Point& target, float scaleX, float scaleY, float startAngle, float sweep,
                        float moveMillis, bool reverse, stage::Ref* callbackTarget, stage::SelCallFuncN callback);

    // The scale a positioned burst gets on a window of `pixels`.
    static float particleScale(const stage::Size& pixels);

    static constexpr const char* kFeverRing = "particles/ring.plist";
    static constexpr const char* kFeverFirewood = "particles/starfirewood.plist";
    static constexpr const char* kFeverMini = "particles/starmini.plist";

private:
    std::vector<EffectEventListener*> listeners;  // registration order, not owned
};
