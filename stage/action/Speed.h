#pragma once

#include "action/ActionInterval.h"

namespace stage {

// Runs an interval action with its time scaled by `speed` (2 runs it twice as
// fast). The action is retained. Reverse: the action's reverse at the same speed.
class Speed : public Action {
public:
    // Null (with a log line) when `action` is null.
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    bool isDone() const override { return _inner->isDone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    Speed* clone() const override;
    Speed* reverse() const override;

    float getSpeed() const { return _speed; }
    // May change while running; takes effect from the next step.
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _inner; }

private:
    Speed() = default;

    ActionInterval* _inner = nullptr;
    float _speed = 1;
};

}  // namespace stage
