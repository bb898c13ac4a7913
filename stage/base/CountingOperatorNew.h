#pragma once

// Replaces the global allocation functions with ones that count every
// allocation (stage::noteAllocation). Include in exactly one source file of an
// executable: the launcher, a test or a benchmark.
#include <cstdlib>
#include <new>

#include "base/AllocationCounter.h"

namespace stage::counting_new {
inline void* allocate(std::size_t size) noexcept {
    noteAllocation();
    return std::malloc(size ? size : 1);
}
}  // namespace stage::counting_new

// These are the allocation functions themselves, so new and delete pair with
// malloc and free here by design; GCC, seeing both after inlining, calls that a
// mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (void* p = stage::counting_new::allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return stage::counting_new::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return stage::counting_new::allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
