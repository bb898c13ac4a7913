#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "action/ActionGroup.h"

namespace stage {

// Runs actions one after the other; its duration is the sum of theirs. Each
// action is started when the time reaches it, so the time a step overshoots
// one action goes to the next ones in the same frame: boundaries fall on the
// exact frame, and instant actions at a boundary run in that frame. The
// actions are retained. A call-back inside may stop or restart the sequence.
// Under an easing that goes back in time a sequence does not go back.
class Sequence : public ActionGroup {
public:
    // Null (with a log line) when the list is empty or holds a null.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // Sequence::create(a, b, c); trailing nulls are ignored (a terminator).
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return createTrimmed({first, static_cast<FiniteTimeAction*>(more)...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    void updateTime(double seconds) override;
    Sequence* clone() const override;
    // The reverses in reverse order; null when one of them has none.
    Sequence* reverse() const override;

private:
    Sequence() = default;
    static Sequence* createTrimmed(std::vector<FiniteTimeAction*> actions);

    std::vector<double> _starts;  // start time of each action
    size_t _current = 0;          // the action the time is in
    bool _currentStarted = false;
};

}  // namespace stage
