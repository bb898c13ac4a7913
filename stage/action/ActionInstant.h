#pragma once

#include "action/Action.h"

namespace stage {

// An action of no length: its first step applies it once (update(1)) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() = default;

    bool _done = false;
};

}  // namespace stage
