#include "action/ActionInstant.h"

namespace stage {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    // Done first: the update may be a call-back that restarts this very action.
    _done = true;
    update(1);
}

}  // namespace stage
