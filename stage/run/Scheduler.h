#pragma once

#include <cstddef>
#include <vector>

#include "base/Ref.h"

namespace stage {

// Drives per-frame updates and interval timers. Targets are not retained: a
// node unschedules itself on clean-up and on destruction. Scheduling and
// unscheduling from inside a call-back are safe; a timer added during an
// update first fires on the next update.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Advances time: per-frame updates in priority order (lower first, ties in
    // the order scheduled), then interval timers. `dt` is scaled by the time scale.
    void update(float dt);

    // Calls `target->update(dt)` every frame. Scheduling an already scheduled
    // target changes nothing.
    void scheduleUpdate(Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    // Calls `(target->*selector)(elapsed)` every `interval` seconds (0: every
    // frame), `repeat` + 1 times (kRepeatForever: endless), the first after
    // `delay`. Rescheduling the same pair only changes its interval.
    static constexpr unsigned int kRepeatForever = 0xfffffffe;
    void schedule(SelSchedule selector, Ref* target, float interval, unsigned int repeat, float delay, bool paused);
    void schedule(SelSchedule selector, Ref* target, float interval, bool paused) {
        schedule(selector, target, interval, kRepeatForever, 0, paused);
    }
    void unschedule(SelSchedule selector, Ref* target);
    bool isScheduled(SelSchedule selector, Ref* target) const;
    // Removes the update and every timer of `target`.
    void unscheduleAllForTarget(Ref* target);
    // Removes every update and timer of every target and forgets paused targets.
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }

    // Live per-frame updates and timers (tests and statistics).
    size_t getUpdateCount() const;
    size_t getTimerCount() const;

private:
    struct UpdateEntry {
        Ref* target;
        int priority;
        bool dead;
    };
    struct Timer {
        Ref* target;
        SelSchedule selector;
        float interval;
        float delay;
        unsigned int repeat;  // calls left after the next one (kRepeatForever: endless)
        float elapsed;        // time accumulated towards the next call
        float sinceLast;      // time since the last call, handed to the call-back
        bool delayDone;
        bool dead;
    };

    void insertUpdate(const UpdateEntry& entry);
    void compact();
    Timer* findTimer(SelSchedule selector, const Ref* target) const;
    bool isPaused(const Ref* target) const;
    void markPaused(Ref* target);
    void fire(Timer& timer, float dt);

    std::vector<UpdateEntry> _updates;
    // Updates scheduled while updating; merged in after the pass.
    std::vector<UpdateEntry> _pendingUpdates;
    // Owned; pointers stay valid while call-backs add timers.
    std::vector<Timer*> _timers;
    std::vector<Ref*> _pausedTargets;
    float _timeScale = 1;
    bool _updating = false;
    bool _needsCompact = false;
};

}  // namespace stage
