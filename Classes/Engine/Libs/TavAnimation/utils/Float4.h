#pragma once

#include <cstring>

// Four floats worked on at once: one SIMD register where the target has them
// (SSE, WebAssembly SIMD), four scalar operations elsewhere. Each lane rounds
// exactly as the same scalar operation would, so results do not depend on it.
typedef float Float4 __attribute__((vector_size(16)));

// The four floats at `bytes` (any alignment).
inline Float4 loadFloat4(const void* bytes) {
    Float4 value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Writes four floats at `bytes` (any alignment).
inline void storeFloat4(void* bytes, Float4 value) { std::memcpy(bytes, &value, sizeof value); }

inline Float4 splatFloat4(float value) { return Float4{value, value, value, value}; }

// The two floats at `bytes` (any alignment) in lanes 0 and 1, and again in 2
// and 3. One 8-byte load: it reads back what a matching 8-byte store wrote
// without waiting for it to reach the cache.
inline Float4 loadFloat2Twice(const void* bytes) {
    typedef float Float2 __attribute__((vector_size(8)));
    Float2 pair;
    std::memcpy(&pair, bytes, sizeof pair);
    return __builtin_shufflevector(pair, pair, 0, 1, 0, 1);
}

// Lanes 0 and 1 of `low` with lanes 2 and 3 of `high`.
inline Float4 lowOfFirstHighOfSecond(Float4 low, Float4 high) { return __builtin_shufflevector(low, high, 0, 1, 6, 7); }

// Whether the two hold the same bits in every lane (a NaN matches only itself,
// -0 does not match 0).
inline bool sameBitsFloat4(Float4 a, Float4 b) {
    typedef long long Bits2 __attribute__((vector_size(16)));
    const Bits2 difference = reinterpret_cast<Bits2>(a) ^ reinterpret_cast<Bits2>(b);
    return (difference[0] | difference[1]) == 0;
}
