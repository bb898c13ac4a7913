#pragma once

#include <cstdint>
#include <cstring>

// Four lanes of floats or words as one value of the target's own vectors
// (SSE2, NEON, WebAssembly SIMD), written once with the compilers' vector
// extensions: the particle loops take their paths of four particles a step
// on every processor that has such vectors. A target without them (a
// WebAssembly build without SIMD) keeps the plain loops: there the compiler
// would take the lanes one by one, slower than the loops. Lanes are laid out
// as in memory, so only little-endian targets take them.
#if (defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__)) &&                 \
    (defined(__clang__) || (defined(__GNUC__) && __GNUC__ >= 9)) && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define STAGE_PARTICLES_VECTOR 1
#else
#define STAGE_PARTICLES_VECTOR 0
#endif

#if STAGE_PARTICLES_VECTOR
namespace stage::simd {

typedef float f32x4 __attribute__((vector_size(16)));
typedef int32_t i32x4 __attribute__((vector_size(16)));
typedef uint32_t u32x4 __attribute__((vector_size(16)));

// Four floats from `p`, which need not be aligned.
inline f32x4 load(const float* p) {
    f32x4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Four words to `p`, which need not be aligned.
inline void store(uint32_t* p, u32x4 v) { std::memcpy(p, &v, sizeof v); }

// `v` in every lane.
inline f32x4 splat(float v) { return f32x4{v, v, v, v}; }

// Lane by lane v > floor ? v : floor: `floor` where v is NaN, and +0 for a
// floor of 0 and v = -0 (the order of the processors' own max).
inline f32x4 max(f32x4 v, f32x4 floor) { return v > floor ? v : floor; }

// Lane by lane v < ceiling ? v : ceiling: `ceiling` where v is NaN.
inline f32x4 min(f32x4 v, f32x4 ceiling) { return v < ceiling ? v : ceiling; }

// Each lane toward 0 into a word; defined for values that fit in int32.
inline i32x4 truncate(f32x4 v) { return __builtin_convertvector(v, i32x4); }

// Bit k set where lane k of a comparison (all ones or all zeros) is true.
inline unsigned int maskBits(i32x4 compared) {
    const i32x4 bits = compared & i32x4{1, 2, 4, 8};
    return static_cast<unsigned int>(bits[0] | bits[1] | bits[2] | bits[3]);
}

}  // namespace stage::simd
#endif
