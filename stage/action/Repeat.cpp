/*
 * Plays an inner action lap after lap, a fixed number of times or without end. Repeat works out
 * the lap from its own time and finishes any laps that a long frame skipped; RepeatForever is
 * driven by step() and carries the time left over into the next lap. Both compare _runCount around
 * calls into the inner action, since a call-back in there may stop or restart the repeat itself.
 */
#include "action/Repeat.h"

#include "action/Autoreleased.h"
#include "base/Log.h"

namespace stage {

// --- Repeat -----------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        logAt(LogLevel::kError, "Repeat: action is null");
        return nullptr;
    }
    auto* repeat = new Repeat();
    // With `times` 0 the length is 0 and the inner action is never started.
    repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    assignRetained(repeat->_inner, action);
    repeat->_times = times;
    return autoreleased(repeat);
}

Repeat::~Repeat() { releaseAndNull(_inner); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is not started here; updateTime() does that when a lap begins.
    _lap = 0;
    _lapStarted = false;
}

void Repeat::stop() {
    // Between laps the inner action has already been stopped, so the flag prevents a second stop.
    if (_lapStarted) _inner->stop();
    _lapStarted = false;
    ActionInterval::stop();
}

void Repeat::update(float time) { updateTime(static_cast<double>(time) * _duration); }

void Repeat::updateTime(double seconds) {
    const unsigned int run = _runCount;
    // At the end all laps left are completed, whatever rounding did to their bounds. It also lets
    // an inner action of no length run all its times in one update.
    const bool finishing = seconds >= _duration - kActionTimeEpsilon;
    const double lapLength = _inner->getDuration();
    while (_lap < _times) {
        if (!_lapStarted) {
            _lapStarted = true;
            _inner->startWithTarget(_target);
        }
        const double lapStart = lapLength * _lap;
        // With laps of 2 seconds, second 5 completes laps 0 and 1 and then puts lap 2 at its
        // second 1.
        if (!finishing && seconds < lapStart + lapLength - kActionTimeEpsilon) {
            _inner->updateTime(seconds - lapStart);
            return;
        }
        // Brings the inner action to its exact end before the stop, even when no frame fell on
        // that moment.
        _inner->update(1);
        if (run != _runCount) return;  // a call-back stopped or restarted the repeat
        _lapStarted = false;
        _inner->stop();
        ++_lap;
    }
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const {
    // Every lap is the same, so reversing the inner action is enough.
    FiniteTimeAction* reversed = _inner->reverse();
    return reversed ? create(reversed, _times) : nullptr;
}

// --- RepeatForever ----------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        logAt(LogLevel::kError, "RepeatForever: action is null");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    assignRetained(repeat->_inner, action);
    return autoreleased(repeat);
}

RepeatForever::~RepeatForever() { releaseAndNull(_inner); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Started at once, unlike in Repeat, because step() goes straight to the inner action.
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const unsigned int run = _runCount;
    _inner->step(dt);
    // After such a change the inner action belongs to another run or to none, so it is left alone.
    if (run != _runCount) return;
    const bool hasLength = _inner->getDuration() > kActionTimeEpsilon;
    while (_inner->isDone()) {
        // Read before the restart begins a new lap. With laps of 1 second, a step of 0.3 from 0.9
        // leaves 0.2 for the next lap; a leftover longer than a lap goes round the loop again.
        const double leftover = _inner->getLeftover();
        _inner->stop();
        _inner->startWithTarget(_target);
        // A lap of no length would loop here for ever: it gets one run per step.
        if (!hasLength) return;
        _inner->step(static_cast<float>(leftover));
        if (run != _runCount) return;  // a call-back stopped or restarted the repeat
    }
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = _inner->reverse();
    return reversed ? create(reversed) : nullptr;
}

}  // namespace stage
