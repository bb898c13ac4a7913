#pragma once

#include "base/Ref.h"

namespace stage {

class Node;

constexpr int kActionTagInvalid = -1;

// Base of all actions. The manager calls `startWithTarget`, then `step(dt)`
// every frame until `isDone`, then `stop`.
class Action : public Ref {
public:
    // A copy that has not started (each subclass returns its own type, autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one, autoreleased (null where there is none).
    virtual Action* reverse() const = 0;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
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
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float _duration = 0;
};

}  // namespace stage
