/*
 * Bends the progress of an interval action: on each update the wrapped action receives an eased
 * time in place of the linear one. ActionEase holds the inner action and passes start, update and
 * stop on to it, while the subclasses supply the curve, the copy and the mirrored partner.
 * Creation goes through wrap(), which hands out an object only once the inner action is attached,
 * so the other methods use _inner without a null check.
 */
#include "action/EaseActions.h"

#include "action/Easing.h"
#include "base/Log.h"

namespace stage {

// --- ActionEase -------------------------------------------------------------

bool ActionEase::attach(ActionInterval* inner) {
    // On failure _inner stays null and wrap() deletes the object, so an ease without an inner
    // action never reaches a caller.
    if (!inner) {
        logAt(LogLevel::kError, "ease: action is null");
        return false;
    }
    // The length is copied once, here. The wrapper does not follow a later change to the inner
    // action's duration.
    initWithDuration(inner->getDuration());
    // The reference taken here is the one the destructor gives back.
    assignRetained(_inner, inner);
    return true;
}

ActionEase::~ActionEase() { releaseAndNull(_inner); }

void ActionEase::startWithTarget(Node* target) {
    // Both get the same target: the wrapper changes nothing on the node itself, its inner action
    // does.
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    // Opposite order to startWithTarget(): the inner action ends before the wrapper does.
    _inner->stop();
    ActionInterval::stop();
}

// The inner action is driven by update(), not step(), so the wrapper alone decides how far it is.
// With EaseIn at rate 2, time 0.5 becomes 0.25, and an inner MoveBy of 100 stands at 25. Back and
// elastic curves also pass values outside 0..1, which the inner action has to accept.
void ActionEase::update(float time) { _inner->update(ease(time)); }

// Adds no log line of its own; a warning such as the one in FadeTo::reverse() comes from the inner
// action.
ActionInterval* ActionEase::reversedInner() const { return _inner->reverse(); }

// --- power curves -----------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    EaseIn* ease = wrap(new EaseIn(), action);
    // wrap() answers null for a null action, so the rate is stored only on a live object. Setting
    // it after the attach is early enough, as no update has run yet.
    if (ease) ease->_rate = rate;
    return ease;
}
float EaseIn::ease(float time) const { return easing::powerIn(time, _rate); }
// The inner action is cloned too, so that the copy and this ease share no running state such as a
// start position.
EaseIn* EaseIn::clone() const { return create(_inner->clone(), _rate); }
// The curve has to swap along with the inner action. At rate 2 and time 0.25, EaseOut gives 1 -
// 0.75^2 = 0.4375; the reversed action at 0.4375 stands where the forward one stood at 0.5625,
// which is EaseIn at 0.75, the same moment counted from the other end.
ActionEase* EaseIn::reverse() const {
    ActionInterval* reversed = reversedInner();
    // Checked here because create() would report a missing reverse as a null action, a second and
    // misleading log line.
    return reversed ? EaseOut::create(reversed, _rate) : nullptr;
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    EaseOut* ease = wrap(new EaseOut(), action);
    if (ease) ease->_rate = rate;
    return ease;
}
// Fast first, slow later: rate 2 turns time 0.5 into 0.75.
float EaseOut::ease(float time) const { return easing::powerOut(time, _rate); }
EaseOut* EaseOut::clone() const { return create(_inner->clone(), _rate); }
ActionEase* EaseOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    // The rate goes along unchanged, so reversing twice gives back the same curve.
    return reversed ? EaseIn::create(reversed, _rate) : nullptr;
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    EaseInOut* ease = wrap(new EaseInOut(), action);
    if (ease) ease->_rate = rate;
    return ease;
}
float EaseInOut::ease(float time) const { return easing::powerInOut(time, _rate); }
EaseInOut* EaseInOut::clone() const { return create(_inner->clone(), _rate); }
ActionEase* EaseInOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseInOut::create(reversed, _rate) : nullptr;
}

// --- sine -------------------------------------------------------------------

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return wrap(new EaseSineIn(), action); }
// Gentler than EaseIn at rate 2: time 0.5 becomes about 0.29.
float EaseSineIn::ease(float time) const { return easing::sineIn(time); }
EaseSineIn* EaseSineIn::clone() const { return create(_inner->clone()); }
ActionEase* EaseSineIn::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseSineOut::create(reversed) : nullptr;
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return wrap(new EaseSineOut(), action); }
float EaseSineOut::ease(float time) const { return easing::sineOut(time); }
EaseSineOut* EaseSineOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseSineOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseSineIn::create(reversed) : nullptr;
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return wrap(new EaseSineInOut(), action); }
float EaseSineInOut::ease(float time) const { return easing::sineInOut(time); }
EaseSineInOut* EaseSineInOut::clone() const { return create(_inner->clone()); }
// Symmetric about the middle like EaseInOut, so only the inner action is reversed.
ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseSineInOut::create(reversed) : nullptr;
}

// --- exponential ------------------------------------------------------------

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) { return wrap(new EaseExponentialIn(), action); }
// Stays close to the start for long: time 0.5 becomes 31 / 1023, about 0.03.
float EaseExponentialIn::ease(float time) const { return easing::exponentialIn(time); }
EaseExponentialIn* EaseExponentialIn::clone() const { return create(_inner->clone()); }
ActionEase* EaseExponentialIn::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseExponentialOut::create(reversed) : nullptr;
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return wrap(new EaseExponentialOut(), action);
}
// Covers most of the way early: time 0.5 becomes about 0.97.
float EaseExponentialOut::ease(float time) const { return easing::exponentialOut(time); }
EaseExponentialOut* EaseExponentialOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseExponentialOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseExponentialIn::create(reversed) : nullptr;
}

// --- back -------------------------------------------------------------------

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return wrap(new EaseBackIn(), action); }
// Negative for the earlier part of the run, about -0.088 at time 0.5, so an inner MoveBy first
// backs away from its goal.
float EaseBackIn::ease(float time) const { return easing::backIn(time); }
EaseBackIn* EaseBackIn::clone() const { return create(_inner->clone()); }
ActionEase* EaseBackIn::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseBackOut::create(reversed) : nullptr;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return wrap(new EaseBackOut(), action); }
// Runs past 1 before settling, about 1.088 at time 0.5, so an inner move overshoots its end and
// comes back.
float EaseBackOut::ease(float time) const { return easing::backOut(time); }
EaseBackOut* EaseBackOut::clone() const { return create(_inner->clone()); }
ActionEase* EaseBackOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseBackIn::create(reversed) : nullptr;
}

// --- elastic ----------------------------------------------------------------

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    EaseElasticIn* ease = wrap(new EaseElasticIn(), action);
    // Stored as given, even when not positive; easing::elasticIn puts in 0.3 at each call, so
    // clones and reverses behave the same.
    if (ease) ease->_period = period;
    return ease;
}
float EaseElasticIn::ease(float time) const { return easing::elasticIn(time, _period); }
EaseElasticIn* EaseElasticIn::clone() const { return create(_inner->clone(), _period); }
ActionEase* EaseElasticIn::reverse() const {
    ActionInterval* reversed = reversedInner();
    // The period has to go along, or the reversed motion would swing at a different pace from the
    // forward one.
    return reversed ? EaseElasticOut::create(reversed, _period) : nullptr;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    EaseElasticOut* ease = wrap(new EaseElasticOut(), action);
    if (ease) ease->_period = period;
    return ease;
}
float EaseElasticOut::ease(float time) const { return easing::elasticOut(time, _period); }
EaseElasticOut* EaseElasticOut::clone() const { return create(_inner->clone(), _period); }
ActionEase* EaseElasticOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseElasticIn::create(reversed, _period) : nullptr;
}

// --- bounce -----------------------------------------------------------------

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) { return wrap(new EaseBounceIn(), action); }
// Stays within 0..1 but is not monotonic: the inner action is sent forward and back several times
// before the end.
float EaseBounceIn::ease(float time) const { return easing::bounceIn(time); }
EaseBounceIn* EaseBounceIn::clone() const { return create(_inner->clone()); }
ActionEase* EaseBounceIn::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseBounceOut::create(reversed) : nullptr;
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return wrap(new EaseBounceOut(), action); }
float EaseBounceOut::ease(float time) const { return easing::bounceOut(time); }
EaseBounceOut* EaseBounceOut::clone() const { return create(_inner->clone()); }
// The bounces at the end of the forward motion become bounces at the start of the reversed one.
ActionEase* EaseBounceOut::reverse() const {
    ActionInterval* reversed = reversedInner();
    return reversed ? EaseBounceIn::create(reversed) : nullptr;
}

}  // namespace stage
