#pragma once

#include <cstddef>
#include <vector>

#include "base/Geometry.h"
#include "run/TouchDelegate.h"

namespace stage {

class Touch;

enum class TouchPhase { kBegan, kMoved, kEnded, kCancelled };

// One finger's new state as the director hands it on: `location` in design
// units (origin bottom left), `screenLocation` in window pixels (origin top left).
struct TouchInput {
    int id = 0;
    Point location;
    Point screenLocation;
};

// Routes touches to receivers. For each new touch, targeted receivers are asked
// in priority order (lower first, ties in the order added) until one that
// swallows claims it; a claimed touch's moves and end go only to the receivers
// that claimed it. All-touches receivers then get, in priority order, the
// touches of the batch that no targeted receiver swallowed. Receivers are not
// owned. Adding or removing receivers from inside a call-back is safe: a
// receiver added during a dispatch takes part from the next batch on, one
// removed gets nothing more.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    // Registers a one-touch-at-a-time receiver. A registered receiver is refused
    // (assertion line).
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    // Registers an all-touches receiver.
    void addStandardDelegate(TouchDelegate* delegate, int priority);
    // Unregisters; the touches it claimed are forgotten (no cancel is sent).
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const TouchDelegate* delegate) const;

    // Dispatches one batch of touches of the same phase (one frame's worth).
    // Began with an id already down, or any other phase with an unknown id, is
    // ignored. Touch objects live from began to ended/cancelled.
    void handleTouches(TouchPhase phase, const TouchInput* inputs, size_t count);
    // Cancels every touch in flight (for example when the app goes to the background).
    void cancelAllTouches();
    // Frees the finished touches kept for reuse (a fresh start).
    void releaseSpareTouches();
    // Touches currently down.
    size_t getActiveTouchCount() const { return _active.size(); }

private:
    struct Entry {
        TouchDelegate* delegate;  // null: removed during a dispatch
        int priority;
        bool swallows;
        bool targeted;
        std::vector<Touch*> claimed;  // targeted only; not retained (the dispatcher holds them)
    };
    struct Active {
        Touch* touch;  // retained
        bool swallowed;
    };

    void add(Entry&& entry);
    static void insertSorted(std::vector<Entry>& list, Entry&& entry);
    Touch* obtainTouch(int id);
    void recycleTouch(Touch* touch);
    void dispatchBegan(const TouchInput* inputs, size_t count);
    void dispatchOngoing(TouchPhase phase, const TouchInput* inputs, size_t count);
    void endDispatch();

    std::vector<Entry> _targeted;
    std::vector<Entry> _standard;
    std::vector<Entry> _pending;  // added during a dispatch
    std::vector<Active> _active;
    std::vector<Touch*> _freeTouches;  // retained, reused by id
    TouchList _unswallowed;
    std::vector<TouchInput> _cancelInputs;
    bool _dispatching = false;
    bool _needsCompact = false;
};

}  // namespace stage
