/*
 * Collects calls under a mutex from whichever thread posts them and runs them on the frame loop's
 * thread. attach registers update with the scheduler; calls posted before that simply wait. An
 * atomic count mirrors the length of the waiting list, so it can be read without the lock.
 */
#include "jni/MainThreadQueue.h"

#include "run/Director.h"
#include "run/Scheduler.h"

namespace stage {

MainThreadQueue* MainThreadQueue::getInstance() {
    static MainThreadQueue* queue = new MainThreadQueue();
    return queue;
}

MainThreadQueue::MainThreadQueue() {
    _queued.reserve(8);
    _running.reserve(8);
}

void MainThreadQueue::attach() {
    _mainThread.store(std::this_thread::get_id());
    Director::getInstance()->getScheduler()->scheduleUpdate(this, kPriority, false);
}

bool MainThreadQueue::isMainThread() const {
    const std::thread::id main = _mainThread.load();
    // A default id means that attach has not run yet.
    return main != std::thread::id() && main == std::this_thread::get_id();
}

void MainThreadQueue::post(std::function<void()> call) {
    if (!call) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _queued.push_back(std::move(call));
    _pending.store(_queued.size());
}

void MainThreadQueue::update(float dt) {
    // The common frame has nothing queued and must not take the lock.
    if (_pending.load() == 0) return;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapping keeps the lock short, and running the calls after it is released lets them post
        // again without a deadlock.
        _running.swap(_queued);
        _pending.store(0);
    }
    for (std::function<void()>& call : _running) call();
    _running.clear();
}

size_t MainThreadQueue::getPendingCount() const { return _pending.load(); }

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _queued.clear();
    _pending.store(0);
}

}  // namespace stage
