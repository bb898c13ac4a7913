#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace acsvparser {

// Walks, in order, the bytes of a text that equal any of four values (the
// CSV scanner's syntax characters). The text is classified a 64-byte block
// at a time into a bit mask, with the target's vector compares where the
// compiler has them (WebAssembly SIMD, SSE2) and byte by byte elsewhere; the
// set bits are then handed out one at a time, so the bytes between two hits
// cost nothing more. Reads only inside [begin, end).
class ByteFinder {
public:
    static constexpr size_t kBlock = 64;

    // Finds `a`, `b`, `c` and `d` in [begin, end), which must stay readable
    // while the finder is used.
    ByteFinder(const char* begin, const char* end, char a, char b, char c, char d)
        : block_(begin), end_(end), values_{a, b, c, d} {
        mask_ = begin < end ? classify(begin) : 0;
    }

    // The first position at or after `from` holding one of the values, or
    // `end` when none is left. Each hit is handed out once: a later call
    // answers a later one, even with the same `from`. `from` never goes back.
    const char* next(const char* from) {
        for (;;) {
            while (mask_ != 0) {
                const char* at = block_ + __builtin_ctzll(mask_);
                mask_ &= mask_ - 1;
                if (at >= from) return at;
            }
            if (static_cast<size_t>(end_ - block_) <= kBlock) return end_;
            block_ += kBlock;
            mask_ = classify(block_);
        }
    }

private:
    // Bit i set when block[i] is one of the values; bits past the end clear.
    uint64_t classify(const char* block) const {
        const size_t left = static_cast<size_t>(end_ - block);
        if (left >= kBlock) return classifyWhole(block);
        // The text's last, partial block, from a copy: no read past the end.
        char tail[kBlock] = {};
        std::memcpy(tail, block, left);
        return classifyWhole(tail) & ((uint64_t(1) << left) - 1);
    }

#if defined(__wasm_simd128__)
    uint64_t classifyWhole(const char* block) const {
        const v128_t a = wasm_i8x16_splat(values_[0]);
        const v128_t b = wasm_i8x16_splat(values_[1]);
        const v128_t c = wasm_i8x16_splat(values_[2]);
        const v128_t d = wasm_i8x16_splat(values_[3]);
        uint64_t mask = 0;
        for (size_t i = 0; i < kBlock / 16; ++i) {
            const v128_t v = wasm_v128_load(block + 16 * i);
            const v128_t hit = wasm_v128_or(wasm_v128_or(wasm_i8x16_eq(v, a), wasm_i8x16_eq(v, b)),
                                            wasm_v128_or(wasm_i8x16_eq(v, c), wasm_i8x16_eq(v, d)));
            mask |= uint64_t(wasm_i8x16_bitmask(hit)) << (16 * i);
        }
        return mask;
    }
#elif defined(__SSE2__)
    uint64_t classifyWhole(const char* block) const {
        const __m128i a = _mm_set1_epi8(values_[0]);
        const __m128i b = _mm_set1_epi8(values_[1]);
        const __m128i c = _mm_set1_epi8(values_[2]);
        const __m128i d = _mm_set1_epi8(values_[3]);
        uint64_t mask = 0;
        for (size_t i = 0; i < kBlock / 16; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * i));
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b)),
                                             _mm_or_si128(_mm_cmpeq_epi8(v, c), _mm_cmpeq_epi8(v, d)));
            mask |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(hit))) << (16 * i);
        }
        return mask;
    }
#else
    uint64_t classifyWhole(const char* block) const {
        uint64_t mask = 0;
        for (size_t i = 0; i < kBlock; ++i) {
            const char c = block[i];
            const bool hit = c == values_[0] || c == values_[1] || c == values_[2] || c == values_[3];
            mask |= uint64_t(hit) << i;
        }
        return mask;
    }
#endif

    const char* block_;  // start of the block whose hits `mask_` holds
    const char* end_;
    uint64_t mask_ = 0;  // hits of the block not yet handed out
    char values_[4];
};

}  // namespace acsvparser
