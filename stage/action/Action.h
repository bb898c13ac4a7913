#pragma once

#include "base/Ref.h"

namespace stage {

class Node;

constexpr int kActionTagInvalid = -1;

// Times within this many seconds of an action's end count as the end, so a
// frame that lands on a boundary up to float rounding finishes the step there.
constexpr double kActionTimeEpsilon = 1e-6;

// Base of all actions. The manager calls `startWithTarget`, then `step(dt)`
// every frame until `isDone`, then `stop`. Actions do not retain their target:
// a node stops its actions on clean-up and on destruction.
class Action : public Ref {
public:
    // A copy that has not started (each subclass returns its own type, autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one, autoreleased (null where there is none).
    virtual Action* reverse() const = 0;

    // True by default; intervals are done once their time has run out.
    virtual bool isDone() const;
    // Binds the action to `target` and resets its progress.
    virtual void startWithTarget(Node* target);
    // Unbinds the target; the action can then be started again.
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(float dt);
    // Applies the state at `time`, the fraction 0 to 1 of the action's length.
    virtual void update(float time) override;

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTarget(Node* target) { _target = target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _originalTarget = nullptr;
    Node* _target = nullptr;
    int _tag = kActionTagInvalid;
    // Bumped by every start and stop: a composite compares it around a child's
    // call to learn that a call-back stopped or restarted the composite.
    unsigned int _runCount = 0;
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

    // Applies the state `seconds` after the start: update(seconds / duration),
    // clamped to 0..1, with 1 from within kActionTimeEpsilon of the end on.
    // Composites override it to place their boundaries on the exact time.
    virtual void updateTime(double seconds);

protected:
    float _duration = 0;
};

}  // namespace stage
