/*
 * Fills a stretch of time during which the target is left alone; clone() and reverse() both build
 * a fresh action from the stored duration.
 */
#include "action/DelayTime.h"

#include "action/Autoreleased.h"

namespace stage {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    return autoreleased(action);
}

void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const { return create(_duration); }

DelayTime* DelayTime::reverse() const { return create(_duration); }

}  // namespace stage
