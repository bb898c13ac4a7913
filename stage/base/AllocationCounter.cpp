/*
 * Keeps a process-wide allocation count and a flag in atomics, so threads need no lock;
 * noteAllocation() allocates nothing itself, so operator new can call it without recursing.
 */
#include "base/AllocationCounter.h"

#include <atomic>

namespace stage {

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounted{false};
}  // namespace

void noteAllocation() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    gCounted.store(true, std::memory_order_relaxed);
}

long allocationCount() { return gAllocations.load(std::memory_order_relaxed); }

bool allocationsCounted() { return gCounted.load(std::memory_order_relaxed); }

}  // namespace stage
