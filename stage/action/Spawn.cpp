/*
 * Runs a group of actions side by side, giving each the same elapsed seconds. All are started
 * together, and `_finished` records which have ended, so that later updates and stop() leave those
 * alone. `_runCount` shows an update that a call-back has ended its run, and the loop then gives
 * up at once.
 */
#include "action/Spawn.h"

#include <algorithm>
#include <utility>

#include "action/Autoreleased.h"
#include "base/Log.h"

namespace stage {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

Spawn* Spawn::createTrimmed(std::vector<FiniteTimeAction*> actions) { return create(trimmed(std::move(actions))); }

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (!isValidList(actions, "Spawn")) return nullptr;
    // Instant actions alone leave this at 0, so the first update finishes them all.
    float longest = 0;
    for (FiniteTimeAction* action : actions) longest = std::max(longest, action->getDuration());
    auto* spawn = new Spawn();
    spawn->initWithDuration(longest);
    spawn->adopt(actions);
    spawn->_finished.assign(actions.size(), false);
    return autoreleased(spawn);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(_finished.begin(), _finished.end(), false);
    for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) {
            // Marked before the call, so that a nested stop() skips this action.
            _finished[i] = true;
            _actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float time) { updateTime(static_cast<double>(time) * _duration); }

void Spawn::updateTime(double seconds) {
    const unsigned int run = _runCount;
    const bool finishing = seconds >= _duration - kActionTimeEpsilon;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* action = _actions[i];
        // With actions of 1 and 3 seconds, an update at 1.5 finishes the first and passes 1.5 to
        // the second.
        if (!finishing && seconds < action->getDuration() - kActionTimeEpsilon) {
            action->updateTime(seconds);
        } else {
            // Marked first, so that an instant action's call-back runs once.
            _finished[i] = true;
            action->update(1);
            // Checked before stop() as well: after a restart the action already belongs to the new
            // run, which stopping it here would cut short.
            if (run != _runCount) return;
            action->stop();
        }
        if (run != _runCount) return;  // a call-back stopped or restarted the spawn
    }
}

Spawn* Spawn::clone() const { return create(clones()); }

Spawn* Spawn::reverse() const {
    // An empty list means some action has no reverse.
    const std::vector<FiniteTimeAction*> reversed = reverses(false);
    return reversed.empty() ? nullptr : create(reversed);
}

}  // namespace stage
