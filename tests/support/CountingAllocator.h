#pragma once

// Counts the allocations between start and stop with the engine's allocation
// counter; this header replaces the global operator new, so include it in
// exactly one source file of a test or benchmark executable.
#include "base/AllocationCounter.h"
#include "base/CountingOperatorNew.h"

namespace counting_allocator {

inline long gStart = 0;

// Starts counting from zero.
inline void start() { gStart = stage::allocationCount(); }
// Allocations since `start` (every thread's).
inline long stop() { return stage::allocationCount() - gStart; }

// Whether the counting operator new is the one in use: one allocation the
// optimiser cannot remove (its pointer escapes through a volatile) must count
// exactly once.
inline bool selfCheck() {
    static void* volatile sink = nullptr;
    const long before = stage::allocationCount();
    sink = ::operator new(sizeof(int));
    const long counted = stage::allocationCount() - before;
    ::operator delete(sink);
    sink = nullptr;
    return counted == 1;
}

}  // namespace counting_allocator
