#pragma once

namespace stage {

// Intrusive reference count. A new object starts with a count of one, owned by
// whoever created it; `autorelease` hands that ownership to the frame's pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Adds one owner.
    void retain();
    // Drops one owner; deletes the object when the last one goes.
    void release();
    // Queues one release for the next pool drain (end of frame); returns this.
    Ref* autorelease();
    // Current number of owners.
    unsigned int getReferenceCount() const { return _referenceCount; }
    // Objects made and not yet deleted, process-wide (tests check for leaks).
    static long getLiveCount();

    // Per-frame operation that the scheduler calls for a target scheduled with
    // `Scheduler::scheduleUpdate`; does nothing unless overridden.
    virtual void update(float dt);

protected:
    Ref();

private:
    unsigned int _referenceCount = 1;
};

// Call-backs handed to the engine are a target object and one of its member
// operations, cast to these types with the macros below.
using SelSchedule = void (Ref::*)(float);
using SelCallFunc = void (Ref::*)();
using SelCallFuncO = void (Ref::*)(Ref*);

#define schedule_selector(sel) static_cast<::stage::SelSchedule>(&sel)
#define callfunc_selector(sel) static_cast<::stage::SelCallFunc>(&sel)
#define callfuncO_selector(sel) static_cast<::stage::SelCallFuncO>(&sel)

// Retains `fresh`, releases `held`, then stores `fresh` in `held` (safe when equal).
template <typename T>
void assignRetained(T*& held, T* fresh) {
    if (fresh) fresh->retain();
    if (held) held->release();
    held = fresh;
}

// Releases and clears a held pointer.
template <typename T>
void releaseAndNull(T*& held) {
    if (held) {
        held->release();
        held = nullptr;
    }
}

}  // namespace stage
