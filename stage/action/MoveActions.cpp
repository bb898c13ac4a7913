/*
 * Builds straight moves by an offset or to a point, leaving the start position and the per-frame
 * update to the path base classes.
 */
#include "action/MoveActions.h"

#include "action/Autoreleased.h"

namespace stage {

MoveBy* MoveBy::create(float duration, const Point& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->_delta = delta;
    return autoreleased(action);
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }

// The way back begins wherever the target stands when the reverse starts.
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

MoveTo* MoveTo::create(float duration, const Point& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->_end = position;
    return autoreleased(action);
}

MoveTo* MoveTo::clone() const { return create(_duration, _end); }

MoveTo* MoveTo::reverse() const { return noReverse("MoveTo"); }

}  // namespace stage
