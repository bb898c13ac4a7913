#pragma once

class MoveEffect;

// Told by the effect manager when a move effect has reached its target. Not
// owned by the manager: remove it (EffectMgr::removeEventListener) before it goes.
class EffectEventListener {
public:
    virtual ~EffectEventListener() = default;
    // `effect` has finished; its node stands at the target in layer 4. The
    // effect is valid during the call only.
    virtual void onMoveFinished(MoveEffect* effect) = 0;
};
