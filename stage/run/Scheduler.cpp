/*
 * Runs per-frame updates and interval timers from one pass, which scales the time step, calls the
 * live, unpaused update targets in priority order and then the timers in the order they were
 * added. Call-backs may schedule and unschedule during the pass: new updates wait in a pending
 * list, new timers lie beyond the count taken at its start, and removed entries are marked dead.
 * The end of the pass merges the pending updates and erases the dead. Pausing belongs to the
 * target, so one mark holds back its update and its timers alike.
 */
#include "run/Scheduler.h"

#include <algorithm>
#include <cmath>
#include "base/EngineContext.h"

#include "base/Log.h"

namespace stage {

Scheduler* EngineContext::scheduler() {
    if (!_scheduler) {
        _scheduler = new Scheduler();
        adopt(kSchedulerSlot, [] { current()._scheduler->unscheduleAll(); });
    }
    return _scheduler;
}

Scheduler::Scheduler() {
    _updates.reserve(64);
    _pendingUpdates.reserve(16);
    _timers.reserve(64);
    _pausedTargets.reserve(64);
}

Scheduler::~Scheduler() {
    for (Timer* timer : _timers) delete timer;
}

// --- per-frame updates -------------------------------------------------------

void Scheduler::insertUpdate(const UpdateEntry& entry) {
    // After every entry of the same priority: ties run in the order scheduled.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), entry.priority,
                               [](int priority, const UpdateEntry& e) { return priority < e.priority; });
    // With priorities 0, 0, 5 in the list, a new 0 goes in at index 2. This shifts later entries,
    // so it must not happen while a pass walks the list.
    _updates.insert(at, entry);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused) {
    if (!target) {
        STAGE_ASSERT(false, "scheduleUpdate: target is null");
        return;
    }
    for (const UpdateEntry& e : _updates) {
        // A live entry keeps its priority, and `paused` is ignored as well. A dead one does not
        // count, so a target unscheduled during a pass can be scheduled again within it.
        if (e.target == target && !e.dead) return;
    }
    for (const UpdateEntry& e : _pendingUpdates) {
        if (e.target == target && !e.dead) return;
    }
    if (paused) markPaused(target);
    const UpdateEntry entry{target, priority, false};
    if (_updating) {
        _pendingUpdates.push_back(entry);
    } else {
        insertUpdate(entry);
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (UpdateEntry& e : _updates) {
        if (e.target == target) e.dead = true;
    }
    for (UpdateEntry& e : _pendingUpdates) {
        if (e.target == target) e.dead = true;
    }
    if (!_updating)
        compact();
    else
        _needsCompact = true;
}

// --- interval timers ---------------------------------------------------------

Scheduler::Timer* Scheduler::findTimer(SelSchedule selector, const Ref* target) const {
    for (Timer* t : _timers) {
        if (t->target == target && t->selector == selector && !t->dead) return t;
    }
    return nullptr;
}

void Scheduler::schedule(SelSchedule selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!target || !selector) {
        STAGE_ASSERT(false, "schedule: target or selector is null");
        return;
    }
    if (interval < 0) interval = 0;
    if (Timer* existing = findTimer(selector, target)) {
        // Only the interval changes: the time elapsed, the repeats left and the delay stay as they
        // were, and the new arguments for them are ignored.
        existing->interval = interval;
        return;
    }
    // The mark covers the whole target, so its other timers and its update stop too.
    if (paused) markPaused(target);
    // Appended: an update pass only walks the timers that existed when it began.
    _timers.push_back(new Timer{target, selector, interval, delay, repeat, 0, 0, delay <= 0, false});
}

void Scheduler::unschedule(SelSchedule selector, Ref* target) {
    if (Timer* t = findTimer(selector, target)) {
        t->dead = true;
        if (!_updating)
            compact();
        else
            _needsCompact = true;
    }
}

bool Scheduler::isScheduled(SelSchedule selector, Ref* target) const { return findTimer(selector, target) != nullptr; }

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (!target) return;
    unscheduleUpdate(target);
    for (Timer* t : _timers) {
        if (t->target == target) t->dead = true;
    }
    // A dead target must not leave a paused mark that a new object at the same
    // address would inherit.
    _pausedTargets.erase(std::remove(_pausedTargets.begin(), _pausedTargets.end(), target), _pausedTargets.end());
    if (!_updating)
        compact();
    else
        _needsCompact = true;
}

void Scheduler::unscheduleAll() {
    for (UpdateEntry& e : _updates) e.dead = true;
    for (UpdateEntry& e : _pendingUpdates) e.dead = true;
    for (Timer* t : _timers) t->dead = true;
    _pausedTargets.clear();
    if (!_updating)
        compact();
    else
        _needsCompact = true;
}

size_t Scheduler::getUpdateCount() const {
    size_t n = 0;
    for (const UpdateEntry& e : _updates) n += e.dead ? 0 : 1;
    for (const UpdateEntry& e : _pendingUpdates) n += e.dead ? 0 : 1;
    return n;
}

size_t Scheduler::getTimerCount() const {
    size_t n = 0;
    for (const Timer* t : _timers) n += t->dead ? 0 : 1;
    return n;
}

// --- pausing -----------------------------------------------------------------

bool Scheduler::isPaused(const Ref* target) const {
    return std::find(_pausedTargets.begin(), _pausedTargets.end(), target) != _pausedTargets.end();
}

void Scheduler::markPaused(Ref* target) {
    if (!isPaused(target)) _pausedTargets.push_back(target);
}

void Scheduler::pauseTarget(Ref* target) {
    if (target) markPaused(target);
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = std::find(_pausedTargets.begin(), _pausedTargets.end(), target);
    // One erase is enough, since markPaused never adds a target twice.
    if (it != _pausedTargets.end()) _pausedTargets.erase(it);
}

bool Scheduler::isTargetPaused(Ref* target) const { return isPaused(target); }

// --- the pass ----------------------------------------------------------------

void Scheduler::fire(Timer& t, float dt) {
    t.elapsed += dt;
    t.sinceLast += dt;
    if (!t.delayDone) {
        if (t.elapsed < t.delay) return;
        // The end of the delay is itself the first call, with no interval added: with delay 1 and
        // interval 0.5, calls fall due at 1, 1.5 and 2.
        t.elapsed -= t.delay;
        t.delayDone = true;
    } else {
        if (t.elapsed < t.interval) return;
        // Keep the remainder so that calls do not drift from the interval grid.
        t.elapsed -= t.interval;
    }
    // At most one call per frame: a long frame drops whole intervals instead of
    // firing a burst.
    if (t.interval <= 0) {
        t.elapsed = 0;
    } else if (t.elapsed >= t.interval) {
        // With interval 0.1 and a step of 0.35, 0.25 is left after the subtraction above and about
        // 0.05 after fmod: one call instead of three.
        t.elapsed = std::fmod(t.elapsed, t.interval);
    }
    // The call-back gets the scaled time since its last call, not the interval: with interval 0.5
    // and steps of 0.3, the second step calls it with 0.6.
    const float sinceLast = t.sinceLast;
    t.sinceLast = 0;
    // `repeat` counts the calls after the first: 2 gives three calls, the third finding 0 and
    // marking the timer dead.
    if (t.repeat != kRepeatForever) {
        if (t.repeat == 0)
            t.dead = true;
        else
            --t.repeat;
    }
    // The timer is already dead when its last call runs, so a call-back that schedules the same
    // selector again gets a new timer instead of changing the spent one.
    if (t.dead) _needsCompact = true;
    (t.target->*t.selector)(sinceLast);
}

void Scheduler::update(float dt) {
    if (_updating) {
        STAGE_ASSERT(false, "Scheduler::update called from inside a call-back");
        return;
    }
    dt *= _timeScale;
    _updating = true;
    // Timers added by any call-back of this pass wait for the next one.
    const size_t timerCount = _timers.size();

    // Index loops: call-backs may append (pending list, timer list) or mark dead.
    for (size_t i = 0; i < _updates.size(); ++i) {
        const UpdateEntry& e = _updates[i];
        if (e.dead || isPaused(e.target)) continue;
        e.target->update(dt);
    }

    for (size_t i = 0; i < timerCount; ++i) {
        Timer* t = _timers[i];
        // A paused timer gathers no time, so it resumes with the elapsed time it had.
        if (t->dead || isPaused(t->target)) continue;
        fire(*t, dt);
    }

    _updating = false;
    // Merged only after both loops, so an update scheduled during the pass first runs in the next
    // one, whatever its priority.
    for (const UpdateEntry& e : _pendingUpdates) {
        if (!e.dead) insertUpdate(e);
    }
    _pendingUpdates.clear();
    if (_needsCompact) compact();
}

// Must not run during a pass: the loops rely on stable indexes, and the timer whose call-back is
// running would be freed under it.
void Scheduler::compact() {
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const UpdateEntry& e) { return e.dead; }),
                   _updates.end());
    _pendingUpdates.erase(
        std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(), [](const UpdateEntry& e) { return e.dead; }),
        _pendingUpdates.end());
    // remove_if applies its predicate exactly once to each element, so each dead timer is deleted
    // once.
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                                 [](Timer* t) {
                                     if (!t->dead) return false;
                                     delete t;
                                     return true;
                                 }),
                  _timers.end());
    _needsCompact = false;
}

}  // namespace stage
