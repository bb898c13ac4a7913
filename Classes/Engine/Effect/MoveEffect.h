#pragma once

#include "BaseEffect.h"
#include "base/Geometry.h"

namespace stage {
class Node;
}

// Flies a node from where it stands on screen to a target along a curve, in
// layer 4: a cubic Bezier of 2.15 s eased sine-in, then the effect manager's
// onMoveEvent. The node stays at the target; a listener decides what follows.
// The effect lives as long as its end call-back (the action holds it); nobody
// frees it.
class MoveEffect : public BaseEffect {
public:
    static constexpr float kSeconds = 2.15f;
    // Layer of the stack that takes the moving node.
    static constexpr int kLayerIndex = 4;

    MoveEffect() = default;
    ~MoveEffect() override = default;

    // Moves `node` (taken from its parent without clean-up, so its own actions
    // go on) into layer 4 at its world position and starts the curve to
    // `target`. False, leaving the node where it was, for a null node or
    // without layer 4 (one log line). Call once.
    bool create(stage::Node* node, const stage::Point& target);
    // Who hears of the end of the move: the effect manager sets it when it
    // starts one (see EffectMgr::addMoveEffect).
    using FinishReport = void (*)(MoveEffect* effect);
    void setFinishReport(FinishReport report) { finishReport = report; }
    // End call-back: the finish report, when one is set.
    void callBackFinish();

    // The second control point of the curve from `start` to `target`: three
    // quarters of the way across, a quarter of the way up.
    static stage::Point controlPoint(const stage::Point& start, const stage::Point& target);

    // The moved node (not retained; its layer holds it); null before create.
    stage::Node* getNode() const { return node; }
    const stage::Point& getStart() const { return start; }
    const stage::Point& getTarget() const { return target; }

private:
    stage::Node* node = nullptr;
    stage::Point start;
    stage::Point target;
    FinishReport finishReport = nullptr;
};
