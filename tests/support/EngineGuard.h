#pragma once

// What every test executable checks around each test (the shared test main
// installs it): the engine back at its start after the test, no engine object
// outliving the test, and no engine assertion line the test did not expect.

#include <gtest/gtest.h>

namespace apptest {

// Puts the engine back at its start: running scene, timers, actions,
// receivers, notifications, caches, file paths, the autorelease pool and the
// main-thread queue, then runs the steps added below. Fixtures call it on the
// way in and out; the guard after every test.
void resetEngine();
// Adds a step to every later resetEngine, run after the engine's own reset
// (the system's caches and pools, for executables that link it).
void addResetStep(void (*step)());

// Says that the code under test writes exactly `count` engine assertion lines
// while this scope lives; checked when it ends. Lines counted here are not
// reported again by the guard.
class ExpectAssertions {
public:
    explicit ExpectAssertions(int count);
    ~ExpectAssertions();
    ExpectAssertions(const ExpectAssertions&) = delete;
    ExpectAssertions& operator=(const ExpectAssertions&) = delete;
    // Lines written since the scope began.
    int fired() const;

private:
    int _expected;
    int _start;
};

// The listener: counts assertion lines and live engine objects at each test's
// start, and at its end (after the fixture is gone) resets the engine and
// fails the test for lines nobody expected or objects still alive.
class EngineGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    int _assertionsAtStart = 0;
    long _liveAtStart = 0;
};

}  // namespace apptest
