/*
 * Moves the target's opacity in a straight line from the value found at the start to a fixed end
 * value. FadeIn and FadeOut only set that end through initFade() and inherit the start and update
 * steps from FadeTo.
 */
#include "action/FadeActions.h"

#include <algorithm>
#include <cmath>

#include "action/Autoreleased.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace stage {

void FadeTo::initFade(float duration, uint8_t opacity) {
    initWithDuration(duration);
    _end = opacity;
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initFade(duration, opacity);
    return autoreleased(action);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at every start, so a repeated fade begins its second lap at the opacity the first one
    // left.
    _start = target->getOpacity();
}

void FadeTo::update(float time) {
    // From 200 to 100, time 0.25 gives 200 - 25 = 175.
    const float value = _start + (static_cast<float>(_end) - _start) * time;
    // Eased times can overshoot 0..1; the opacity cannot.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

FadeTo* FadeTo::clone() const { return create(_duration, _end); }

FadeTo* FadeTo::reverse() const {
    logAt(LogLevel::kWarning, "FadeTo has no reverse");
    return nullptr;
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initFade(duration, 255);
    return autoreleased(action);
}

FadeIn* FadeIn::clone() const { return create(_duration); }

// Goes to 0, not back to the earlier opacity: a FadeIn that began at 100 and is then reversed ends
// at 0.
FadeTo* FadeIn::reverse() const { return FadeOut::create(_duration); }

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initFade(duration, 0);
    return autoreleased(action);
}

FadeOut* FadeOut::clone() const { return create(_duration); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(_duration); }

}  // namespace stage
