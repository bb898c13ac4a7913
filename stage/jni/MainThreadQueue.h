#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Ref.h"

namespace stage {

// Calls handed to the frame loop's thread, for answers from the Java side that
// may arrive on another thread. Queued calls run in order at the start of the
// next frame (the first per-frame update of the scheduler); a call queued
// while they run waits for the frame after. One instance for the process.
class MainThreadQueue : public Ref {
public:
    static MainThreadQueue* getInstance();

    // Makes the calling thread the main thread and schedules the per-frame
    // drain with the director's scheduler (again, after a director reset).
    // Main thread; cheap to repeat.
    void attach();
    // Whether the caller runs on the thread of the last attach (false before any).
    bool isMainThread() const;
    // Queues `call` for the start of the next frame. Any thread.
    void post(std::function<void()> call);
    // Runs what is queued; the scheduler calls it once per frame. Main thread.
    void update(float dt) override;
    // Calls waiting for the next frame. Any thread.
    size_t getPendingCount() const;
    // Drops every waiting call (tests).
    void clear();

    // The scheduler priority of the drain: before every other per-frame update.
    static constexpr int kPriority = -2147483647 - 1;

private:
    MainThreadQueue();

    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queued;   // guarded by _mutex
    std::vector<std::function<void()>> _running;  // main thread; reused
    std::atomic<size_t> _pending{0};
    std::atomic<std::thread::id> _mainThread{};
};

}  // namespace stage
