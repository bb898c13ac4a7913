#pragma once

// Replaces the global allocation functions with ones that count every
// allocation made while counting is on. Include this header in exactly one
// source file of a test or benchmark executable.
#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_allocator {

inline std::atomic<bool> gCounting{false};
inline std::atomic<long> gAllocations{0};

// Starts counting from zero.
inline void start() {
    gAllocations.store(0);
    gCounting.store(true);
}
// Stops counting; returns the allocations made since `start`.
inline long stop() {
    gCounting.store(false);
    return gAllocations.load();
}
inline long count() { return gAllocations.load(); }
// One allocation that an optimiser may not remove (a new-expression paired with
// its delete may be elided), to prove that counting is live.
inline void probe() {
    void* volatile p = ::operator new(1);
    ::operator delete(p);
}

inline void* allocate(std::size_t size) noexcept {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

}  // namespace counting_allocator

void* operator new(std::size_t size) {
    if (void* p = counting_allocator::allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counting_allocator::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counting_allocator::allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
