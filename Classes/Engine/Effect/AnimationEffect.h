#pragma once

#include <string>

#include "BaseEffect.h"
#include "Libs/TavAnimation/animation/AnimationListener.h"
#include "base/Color.h"
#include "base/Geometry.h"

class TavAnimation;

// A one-shot skeletal animation on layer 3: it plays one movement and, when
// that movement has been played once, takes its node out of the scene. The
// node owns the effect (as its user object), so the effect lives exactly as
// long as the node and needs no freeing; leave the node's user object alone.
// A looping movement never ends, so its node stays until someone removes it.
class AnimationEffect : public BaseEffect, public AnimationListener {
public:
    // Layer of the stack that takes the animations.
    static constexpr int kLayerIndex = 3;

    AnimationEffect() = default;
    ~AnimationEffect() override = default;

    // Makes the node of armature `animation` (through the catalogue), at (0, 0),
    // plays `movement` with its own entering time, loop flag and culling
    // (play(movement, -1, -1, -1)), adds it to layer 3 and listens for its end.
    // The node, or null (one log line) when the armature cannot be built or
    // there is no layer 3. Call once.
    TavAnimation* create(const std::string& animation, const std::string& movement);
    // The same, then at `position`.
    TavAnimation* create(const std::string& animation, const std::string& movement, const stage::Point& position);
    // The same with the node drawn in `blend` (the catalogue's blend form).
    TavAnimation* create(const std::string& animation, const std::string& movement, const stage::BlendFunc& blend);
    TavAnimation* create(const std::string& animation, const std::string& movement, const stage::Point& position,
                         const stage::BlendFunc& blend);

    // The movement has ended (any event type): stops listening and removes the
    // node from its parent with clean-up. The node is freed at the end of the
    // frame at the latest, the effect with it.
    void onAnimationEvent(int eventType, const std::string& movementId) override;

    // The node played; null before create, after a failed create and once it has ended.
    TavAnimation* getAnimation() const { return animation; }

private:
    TavAnimation* start(TavAnimation* node, const std::string& movement);

    TavAnimation* animation = nullptr;  // not retained: it owns this effect
};
