/*
 * Scales a node on both axes by interpolating between a start and an end value. The multiplying
 * form differs in when the end is known: it keeps factors, computes the end at each start and
 * inherits the update.
 */
#include "action/ScaleActions.h"

#include "action/Autoreleased.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace stage {

namespace {

// Returns `to` itself at time 1, since the sum could miss it by a rounding error.
float lerp(float from, float to, float time) { return time == 1 ? to : from + (to - from) * time; }

}  // namespace

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->_endX = scaleX;
    action->_endY = scaleY;
    return autoreleased(action);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float time) {
    _target->setScaleX(lerp(_startX, _endX, time));
    _target->setScaleY(lerp(_startY, _endY, time));
}

ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

ScaleTo* ScaleTo::reverse() const { return noReverse("ScaleTo"); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->initWithDuration(duration);
    action->_factorX = scaleX;
    action->_factorY = scaleY;
    return autoreleased(action);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale read just above. Factor 1.5 takes scale 2 to 3, and a second run from
    // there to 4.5.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

ScaleBy* ScaleBy::clone() const { return create(_duration, _factorX, _factorY); }

ScaleBy* ScaleBy::reverse() const {
    // Zero on either axis is refused, because the reverse divides by both factors.
    if (_factorX == 0 || _factorY == 0) {
        logAt(LogLevel::kWarning, "ScaleBy by zero has no reverse");
        return nullptr;
    }
    return create(_duration, 1 / _factorX, 1 / _factorY);
}

}  // namespace stage
