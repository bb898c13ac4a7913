#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "action/ActionGroup.h"

namespace stage {

// Runs actions at the same time; its duration is the longest of theirs. Each
// action finishes (update(1), then stop) when the time reaches its own end.
// The actions are retained.
class Spawn : public ActionGroup {
public:
    // Null (with a log line) when the list is empty or holds a null.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // Spawn::create(a, b, c); trailing nulls are ignored (a terminator).
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return createTrimmed({first, static_cast<FiniteTimeAction*>(more)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    void updateTime(double seconds) override;
    Spawn* clone() const override;
    // The reverses, all at once; null when one of them has none.
    Spawn* reverse() const override;

private:
    Spawn() = default;
    static Spawn* createTrimmed(std::vector<FiniteTimeAction*> actions);

    std::vector<bool> _finished;  // per action, reset at every start
};

}  // namespace stage
