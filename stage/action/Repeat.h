#pragma once

#include "action/ActionInterval.h"

namespace stage {

// Runs an action `times` times in a row; its duration is `times` times the
// action's. Laps meet on the exact time, as in a sequence. The action is retained.
class Repeat : public ActionInterval {
public:
    // Null (with a log line) when `action` is null; 0 times does nothing.
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    void updateTime(double seconds) override;
    Repeat* clone() const override;
    // Repeats the action's reverse; null when it has none.
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned int getTimes() const { return _times; }

private:
    Repeat() = default;

    FiniteTimeAction* _inner = nullptr;
    unsigned int _times = 1;
    unsigned int _lap = 0;  // laps finished
    bool _lapStarted = false;
};

// Runs an interval action over and over, never done. The time a step goes past
// the end of one lap starts the next lap in the same frame, so laps do not
// drift. A zero-length action runs once per step. The action is retained.
class RepeatForever : public Action {
public:
    // Null (with a log line) when `action` is null.
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    RepeatForever* clone() const override;
    // Repeats the action's reverse for ever; null when it has none.
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner; }

private:
    RepeatForever() = default;

    ActionInterval* _inner = nullptr;
};

}  // namespace stage
