/*
 * Plays actions back to back by mapping the elapsed seconds to the current action and its own
 * local time. The factories check the list and store each action's start time; updates then walk
 * forward from `_current`, starting, finishing and stopping actions as the time passes them.
 * `_runCount` tells an update whether a call-back has ended the run it belongs to.
 */
#include "action/Sequence.h"

#include <utility>

#include "action/Autoreleased.h"
#include "base/Log.h"

namespace stage {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

Sequence* Sequence::createTrimmed(std::vector<FiniteTimeAction*> actions) {
    return create(trimmed(std::move(actions)));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!isValidList(actions, "Sequence")) return nullptr;
    double total = 0;
    for (FiniteTimeAction* action : actions) total += action->getDuration();
    auto* sequence = new Sequence();
    sequence->initWithDuration(static_cast<float>(total));
    sequence->adopt(actions);
    sequence->_starts.reserve(actions.size());
    double start = 0;
    for (FiniteTimeAction* action : actions) {
        sequence->_starts.push_back(start);
        start += action->getDuration();
    }
    return autoreleased(sequence);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Once the last action has finished, `_current` equals the list size and nothing is left to
    // stop.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float time) { updateTime(static_cast<double>(time) * _duration); }

void Sequence::updateTime(double seconds) {
    const unsigned int run = _runCount;
    // Finishing ignores the single end times: the duration is a float while the starts are summed
    // in double, so the last end may lie slightly past it.
    const bool finishing = seconds >= _duration - kActionTimeEpsilon;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            _currentStarted = true;
            action->startWithTarget(_target);
        }
        const double start = _starts[_current];
        const double end = start + action->getDuration();
        // With actions of 1 and 2 seconds, 1.5 finishes the first and gives the second 0.5.
        if (!finishing && seconds < end - kActionTimeEpsilon) {
            action->updateTime(seconds - start);
            return;
        }
        // This action is over: finish it and hand the rest of the time on.
        action->update(1);
        if (run != _runCount) return;  // a call-back stopped or restarted the sequence
        // Cleared before the call, so that a stop() arriving from inside it does not stop this
        // action twice.
        _currentStarted = false;
        action->stop();
        ++_current;
    }
}

Sequence* Sequence::clone() const { return create(clones()); }

Sequence* Sequence::reverse() const {
    const std::vector<FiniteTimeAction*> reversed = reverses(true);
    return reversed.empty() ? nullptr : create(reversed);
}

}  // namespace stage
