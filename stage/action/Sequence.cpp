/*
 * Plays a list of actions one after the other on a single clock. create checks the list and works
 * out when each action starts; updateTime then walks forward from the current action, finishing
 * those whose end has passed and starting the next with the time left. _current and
 * _currentStarted carry the position between frames, and startWithTarget resets them.
 */
#include "action/Sequence.h"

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
    while (!actions.empty() && !actions.back()) actions.pop_back();
    return create(actions);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        logAt(LogLevel::kError, "Sequence: no actions");
        return nullptr;
    }
    // Summed in double, like the start times below, so that long lists lose little to rounding.
    // The whole list is checked before anything is allocated or retained.
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logAt(LogLevel::kError, "Sequence: null action in the list");
            return nullptr;
        }
        total += action->getDuration();
    }
    auto* sequence = new Sequence();
    sequence->initWithDuration(static_cast<float>(total));
    sequence->_actions = actions;
    sequence->_starts.reserve(actions.size());
    double start = 0;
    for (FiniteTimeAction* action : actions) {
        action->retain();
        sequence->_starts.push_back(start);
        start += action->getDuration();
    }
    return autoreleased(sequence);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : _actions) action->release();
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the action in progress needs stopping: earlier ones were stopped as they ended, later
    // ones have not started.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float time) { updateTime(static_cast<double>(time) * _duration); }

void Sequence::updateTime(double seconds) {
    const unsigned int run = _runCount;
    // Near the total every remaining action is finished whatever its own end, so float rounding of
    // the duration cannot leave the last one open.
    const bool finishing = seconds >= _duration - kActionTimeEpsilon;
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            _currentStarted = true;
            action->startWithTarget(_target);
        }
        const double start = _starts[_current];
        const double end = start + action->getDuration();
        // With actions of 1 s and 2 s, a step to 1.25 finishes the first, then starts the second
        // and gives it 0.25.
        if (!finishing && seconds < end - kActionTimeEpsilon) {
            action->updateTime(seconds - start);
            return;
        }
        // This action is over: finish it and hand the rest of the time on.
        action->update(1);
        if (run != _runCount) return;  // a call-back stopped or restarted the sequence
        // Cleared before the call, so a stop of the sequence from inside it does not stop this
        // action twice.
        _currentStarted = false;
        action->stop();
        ++_current;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reverses;
    reverses.reserve(_actions.size());
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* reversed = (*it)->reverse();
        if (!reversed) return nullptr;
        reverses.push_back(reversed);
    }
    // create works out new start times: 1 s then 2 s starts at 0 and 1, the reverse at 0 and 2.
    return create(reverses);
}

}  // namespace stage
