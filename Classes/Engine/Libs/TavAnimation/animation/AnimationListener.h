#pragma once

#include <string>

// Told by an Animation when a movement played once has ended. Not owned by the
// animation: whoever goes away first clears it with setAnimationListener(nullptr).
class AnimationListener {
public:
    // The one event type: the movement has finished playing once.
    static constexpr int kEventComplete = 0;

    virtual ~AnimationListener() = default;
    // `eventType` is kEventComplete; `movementId` names the movement that ended.
    // The listener may stop, replay or release the animation's node from here.
    virtual void onAnimationEvent(int eventType, const std::string& movementId) = 0;
};
