/*
 * Holds the child list of a composite action. A raw list goes through trimmed and isValidList
 * before adopt stores it, and adopt takes one reference per child that the destructor gives back.
 */
#include "action/ActionGroup.h"

#include "base/Log.h"

namespace stage {

ActionGroup::~ActionGroup() {
    for (FiniteTimeAction* action : _actions) action->release();
}

bool ActionGroup::isValidList(const std::vector<FiniteTimeAction*>& actions, const char* kind) {
    if (actions.empty()) {
        logAt(LogLevel::kError, "%s: no actions", kind);
        return false;
    }
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logAt(LogLevel::kError, "%s: null action in the list", kind);
            return false;
        }
    }
    return true;
}

// Only the tail is cut: {a, null, b, null} becomes {a, null, b}, which isValidList then refuses.
std::vector<FiniteTimeAction*> ActionGroup::trimmed(std::vector<FiniteTimeAction*> actions) {
    while (!actions.empty() && !actions.back()) actions.pop_back();
    return actions;
}

// Needs a list free of nulls, and overwrites the old one without releasing it.
void ActionGroup::adopt(const std::vector<FiniteTimeAction*>& actions) {
    _actions = actions;
    for (FiniteTimeAction* action : _actions) action->retain();
}

std::vector<FiniteTimeAction*> ActionGroup::clones() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return copies;
}

std::vector<FiniteTimeAction*> ActionGroup::reverses(bool backwards) const {
    std::vector<FiniteTimeAction*> reversed;
    reversed.reserve(_actions.size());
    for (size_t i = 0; i < _actions.size(); ++i) {
        // With three children, `backwards` reads indices 2, 1, 0.
        FiniteTimeAction* reverse = _actions[backwards ? _actions.size() - 1 - i : i]->reverse();
        // One child without a reverse voids the whole result.
        if (!reverse) return {};
        reversed.push_back(reverse);
    }
    return reversed;
}

}  // namespace stage
