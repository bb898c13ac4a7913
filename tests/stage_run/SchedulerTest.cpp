/*
 * Drives a Scheduler by hand with chosen frame times and checks which callbacks run, in what order
 * and with what elapsed time. Probes write their calls to a log shared through the fixture, and
 * optional hooks let a probe change the schedule from inside its own callback. Each call to
 * update() stands for one frame, in which per-frame updates run ahead of selector timers. The
 * fixture is built anew for each test, so no schedule carries over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "run/Scheduler.h"

using namespace stage;

namespace {

// Records every call as "<name>:<what>" in a shared log.
class Probe : public Ref {
public:
    Probe(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}

    void update(float dt) override {
        log->push_back(name + ":update");
        // The frame time is stored as received, which lets a test see the effect of the time
        // scale.
        lastDt = dt;
        if (onUpdate) onUpdate();
    }
    void tick(float elapsed) {
        log->push_back(name + ":tick");
        // This is the time since the timer's previous call, not the nominal interval, so the two
        // differ when a frame overshoots the due time.
        elapsedArgs.push_back(elapsed);
        if (onTick) onTick();
    }
    void other(float) { log->push_back(name + ":other"); }

    std::string name;
    std::vector<std::string>* log;
    std::vector<float> elapsedArgs;
    float lastDt = 0;
    std::function<void()> onUpdate;
    std::function<void()> onTick;
};

const SelSchedule kTick = schedule_selector(Probe::tick);
const SelSchedule kOther = schedule_selector(Probe::other);

class SchedulerTest : public ::testing::Test {
protected:
    Probe* probe(const char* name) {
        // Each probe has its own heap allocation, so the pointers given to a test stay valid when
        // the vector grows.
        probes.push_back(std::make_unique<Probe>(name, &log));
        return probes.back().get();
    }
    Scheduler scheduler;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Probe>> probes;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrderBeforeTimers) {
    Probe* a = probe("a");
    Probe* b = probe("b");
    Probe* c = probe("c");
    Probe* d = probe("d");
    // The timer is scheduled first yet expected last, which shows that updates come before timers
    // regardless of scheduling order.
    scheduler.schedule(kTick, d, 0, false);
    scheduler.scheduleUpdate(a, 5, false);
    scheduler.scheduleUpdate(b, -1, false);
    scheduler.scheduleUpdate(c, 5, false);
    // If the new priority were taken over, `a` would run before `b`, whose priority is -1. A
    // duplicate entry would also raise the update count above 3.
    scheduler.scheduleUpdate(a, -10, false);  // already scheduled: unchanged
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b:update", "a:update", "c:update", "d:tick"}));
    EXPECT_EQ(scheduler.getUpdateCount(), 3u);
}

TEST_F(SchedulerTest, IntervalKeepsRemainderSoCallsDoNotDrift) {
    // 0.375 s interval at 0.25 s frames: due at 0.375, 0.75, 1.125, ... so the
    // calls land on frames 2, 3, 5, 6, 8, 9, 11, 12. Resetting the clock on each
    // call would give only every second frame.
    Probe* p = probe("p");
    scheduler.schedule(kTick, p, 0.375f, false);
    for (int i = 0; i < 12; ++i) scheduler.update(0.25f);
    // Frame 2 ends at 0.5, past the due time 0.375, and reports 0.5. Frame 3 ends at 0.75, exactly
    // on the next due time, and reports 0.25. The times are sums of powers of two, so floats hold
    // them exactly and can be compared with ==.
    EXPECT_EQ(p->elapsedArgs, (std::vector<float>{0.5f, 0.25f, 0.5f, 0.25f, 0.5f, 0.25f, 0.5f, 0.25f}));
}

TEST_F(SchedulerTest, ZeroIntervalFiresEveryFrameAndLongFrameFiresOnce) {
    Probe* every = probe("every");
    Probe* slow = probe("slow");
    scheduler.schedule(kTick, every, 0, false);
    scheduler.schedule(kTick, slow, 0.125f, false);
    scheduler.update(1.0f);  // eight intervals in one frame: one call, no burst
    // The clock now stands at 1.0625, short of the next due time 1.125, so `slow` stays silent
    // while `every` fires.
    scheduler.update(0.0625f);
    EXPECT_EQ(every->elapsedArgs, (std::vector<float>{1.0f, 0.0625f}));
    EXPECT_EQ(slow->elapsedArgs, (std::vector<float>{1.0f}));
    scheduler.update(0.0625f);  // back on the grid: due at 1.125
    EXPECT_EQ(slow->elapsedArgs, (std::vector<float>{1.0f, 0.125f}));
}

TEST_F(SchedulerTest, RepeatAndDelay) {
    // repeat 2 = three calls; the first after the delay, then every interval.
    Probe* p = probe("p");
    // The arguments after the target are interval, repeat count, delay and the paused flag. At
    // 0.25 s per frame the calls fall at 1.0, 1.5 and 2.0 s, which are frames 4, 6 and 8.
    scheduler.schedule(kTick, p, 0.5f, 2, 1.0f, false);
    std::vector<int> callsAfterFrame;
    for (int i = 0; i < 12; ++i) {
        scheduler.update(0.25f);
        callsAfterFrame.push_back(static_cast<int>(p->elapsedArgs.size()));
    }
    EXPECT_EQ(callsAfterFrame, (std::vector<int>{0, 0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 3}));
    // A timer that has used up its repeats is dropped without an explicit unschedule.
    EXPECT_FALSE(scheduler.isScheduled(kTick, p));
    EXPECT_EQ(scheduler.getTimerCount(), 0u);
}

TEST_F(SchedulerTest, RescheduleChangesOnlyTheInterval) {
    Probe* p = probe("p");
    scheduler.schedule(kTick, p, 1.0f, false);
    // The same selector and target identify the existing timer, so this adds no second one. With
    // the old interval of 1.0 the single 0.25 s frame below would not cause a call.
    scheduler.schedule(kTick, p, 0.25f, false);
    EXPECT_EQ(scheduler.getTimerCount(), 1u);
    scheduler.update(0.25f);
    EXPECT_EQ(p->elapsedArgs.size(), 1u);
}

TEST_F(SchedulerTest, PauseAndResumeTarget) {
    Probe* a = probe("a");
    Probe* b = probe("b");
    scheduler.scheduleUpdate(a, 0, false);
    scheduler.schedule(kTick, a, 0, false);
    scheduler.scheduleUpdate(b, 0, true);  // scheduled paused
    EXPECT_TRUE(scheduler.isTargetPaused(b));
    scheduler.pauseTarget(a);
    // `a` was paused after scheduling and `b` was scheduled paused, so neither the updates nor the
    // timer may run.
    scheduler.update(0.1f);
    EXPECT_TRUE(log.empty());
    scheduler.resumeTarget(a);
    scheduler.resumeTarget(b);
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update", "a:tick"}));
    // A paused timer does not accumulate time while paused.
    log.clear();
    Probe* c = probe("c");
    scheduler.schedule(kTick, c, 0.25f, false);
    scheduler.pauseTarget(c);
    // These five frames add up to 0.625 s, more than two intervals. If they counted, the first
    // frame after resuming would fire the timer; instead it takes two frames of 0.125 s to reach
    // 0.25.
    for (int i = 0; i < 5; ++i) scheduler.update(0.125f);
    scheduler.resumeTarget(c);
    scheduler.update(0.125f);
    EXPECT_TRUE(c->elapsedArgs.empty());
    scheduler.update(0.125f);
    EXPECT_EQ(c->elapsedArgs, (std::vector<float>{0.25f}));
}

TEST_F(SchedulerTest, UnschedulingInsideCallBacks) {
    Probe* self = probe("self");
    Probe* victim = probe("victim");
    Probe* updater = probe("updater");
    scheduler.scheduleUpdate(updater, 0, false);
    scheduler.schedule(kTick, self, 0, false);
    scheduler.schedule(kTick, victim, 0, false);
    scheduler.schedule(kOther, victim, 0, false);
    // The updater kills its own update; `self` kills itself and every timer of the victim.
    updater->onUpdate = [&] { scheduler.unscheduleUpdate(updater); };
    self->onTick = [&] {
        scheduler.unschedule(kTick, self);
        // The victim's timers were scheduled after `self`, so they are still waiting for their
        // turn in this pass and must be skipped although the pass has already begun.
        scheduler.unscheduleAllForTarget(victim);
    };
    scheduler.update(0.1f);
    // The second pass adds nothing to the log, since the updater and `self` removed themselves
    // during their own callbacks.
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"updater:update", "self:tick"}));
    EXPECT_EQ(scheduler.getTimerCount(), 0u);
    EXPECT_EQ(scheduler.getUpdateCount(), 0u);
}

TEST_F(SchedulerTest, SchedulingInsideCallBackStartsNextUpdate) {
    Probe* a = probe("a");
    Probe* late = probe("late");
    scheduler.scheduleUpdate(a, 0, false);
    a->onUpdate = [&] {
        scheduler.scheduleUpdate(late, -5, false);
        // Timers run after updates, so this one could still fire in the current pass; the test
        // demands that it waits for the next. Unscheduling the update below leaves this timer in
        // place.
        scheduler.schedule(kTick, late, 0, false);
        // Unschedule and schedule again in one pass: one entry survives.
        scheduler.unscheduleUpdate(late);
        scheduler.scheduleUpdate(late, -5, false);
        // The hook disarms itself so that the second pass does not schedule `late` again.
        a->onUpdate = nullptr;
    };
    scheduler.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:update"}));
    log.clear();
    scheduler.update(0.1f);
    // `late` has priority -5 and so runs ahead of `a` at 0. Its update appears once, although it
    // was scheduled twice.
    EXPECT_EQ(log, (std::vector<std::string>{"late:update", "a:update", "late:tick"}));
}

TEST_F(SchedulerTest, TimeScaleAndUnscheduleAll) {
    Probe* p = probe("p");
    scheduler.scheduleUpdate(p, 0, false);
    scheduler.setTimeScale(0.5f);
    scheduler.update(0.2f);
    // The scale turns 0.2 into 0.1. Neither value is exact in binary, hence the comparison with a
    // tolerance.
    EXPECT_FLOAT_EQ(p->lastDt, 0.1f);
    scheduler.pauseTarget(p);
    scheduler.unscheduleAll();
    EXPECT_EQ(scheduler.getUpdateCount(), 0u);
    // Clearing the schedule also forgets the paused state of the target, even though
    // resumeTarget() was not called.
    EXPECT_FALSE(scheduler.isTargetPaused(p));
}

}  // namespace
