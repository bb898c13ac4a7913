#pragma once

#include <vector>

#include "action/ActionInterval.h"

namespace stage {

// What the actions that run a list of others (Sequence, Spawn) share: the
// list, retained for the group's life, the checks a new list must pass, and
// the lists of copies and reverses that clone and reverse build on.
class ActionGroup : public ActionInterval {
public:
    // Releases the actions.
    ~ActionGroup() override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    ActionGroup() = default;

    // False, with one log line naming `kind`, when the list is empty or holds a null.
    static bool isValidList(const std::vector<FiniteTimeAction*>& actions, const char* kind);
    // The list without its trailing nulls (a terminator of the variadic create).
    static std::vector<FiniteTimeAction*> trimmed(std::vector<FiniteTimeAction*> actions);
    // Keeps the (valid) list and retains each action; call once.
    void adopt(const std::vector<FiniteTimeAction*>& actions);
    // A clone of each action, in order.
    std::vector<FiniteTimeAction*> clones() const;
    // The reverse of each action, in order or, with `backwards`, last first;
    // empty when one of them has none.
    std::vector<FiniteTimeAction*> reverses(bool backwards) const;

    std::vector<FiniteTimeAction*> _actions;
};

}  // namespace stage
