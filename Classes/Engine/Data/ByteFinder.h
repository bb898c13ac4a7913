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

// Copies a text and walks, in order, its bytes that equal any of four values
// (the CSV scanner's syntax characters). The text is taken a 64-byte block
// at a time: classified into a bit mask with the target's vector compares
// where the compiler has them (WebAssembly SIMD, SSE2), byte by byte
// elsewhere, and stored to the copy from the same registers, so the copy
// costs no pass of its own. The set bits are handed out one at a time: the
// bytes between two hits cost nothing more. Positions are in the copy, which
// holds the text up to the end of the block of the last hit handed out (all
// of it once `next` has answered the end). Reads only inside the text.
class ByteFinder {
public:
    static constexpr size_t kBlock = 64;

    // Copies the `length` bytes at `from` to `copy` (which does not overlap
    // them) while finding `a`, `b`, `c` and `d` in them. Both must stay valid
    // while the finder is used.
    ByteFinder(char* copy, const char* from, size_t length, char a, char b, char c, char d)
        : block_(copy),
          end_(copy + length),
          toText_(reinterpret_cast<uintptr_t>(from) - reinterpret_cast<uintptr_t>(copy)),
          values_{a, b, c, d} {
        mask_ = length > 0 ? take(copy) : 0;
    }

    // The first position at or after `from` holding one of the values, or
    // the copy's end when none is left. Each hit is handed out once: a later
    // call answers a later one, even with the same `from`. `from` never goes
    // back.
    char* next(const char* from) {
        for (;;) {
            while (mask_ != 0) {
                char* at = block_ + __builtin_ctzll(mask_);
                mask_ &= mask_ - 1;
                if (at >= from) return at;
            }
            if (static_cast<size_t>(end_ - block_) <= kBlock) return end_;
            block_ += kBlock;
            mask_ = take(block_);
        }
    }

    // The text's byte at `at` (a position in the copy), whether or not the
    // copy holds it yet.
    char original(const char* at) const { return *textAt(at); }

private:
    // Copies the block at `block` (in the copy) from the text and answers its
    // mask: bit i set when block[i] is one of the values, bits past the end
    // clear.
    uint64_t take(char* block) const {
        const size_t left = static_cast<size_t>(end_ - block);
        const char* from = textAt(block);
        if (left >= kBlock) return classify(from, block);
        // The text's last, partial block, through a buffer: no access past
        // the end on either side.
        char tail[kBlock] = {};
        std::memcpy(tail, from, left);
        std::memcpy(block, from, left);
        return classify(tail, tail) & ((uint64_t(1) << left) - 1);
    }

#if defined(__wasm_simd128__)
    uint64_t classify(const char* from, char* to) const {
        const v128_t a = wasm_i8x16_splat(values_[0]);
        const v128_t b = wasm_i8x16_splat(values_[1]);
        const v128_t c = wasm_i8x16_splat(values_[2]);
        const v128_t d = wasm_i8x16_splat(values_[3]);
        uint64_t mask = 0;
        for (size_t i = 0; i < kBlock / 16; ++i) {
            const v128_t v = wasm_v128_load(from + 16 * i);
            wasm_v128_store(to + 16 * i, v);
            const v128_t hit = wasm_v128_or(wasm_v128_or(wasm_i8x16_eq(v, a), wasm_i8x16_eq(v, b)),
                                            wasm_v128_or(wasm_i8x16_eq(v, c), wasm_i8x16_eq(v, d)));
            mask |= uint64_t(wasm_i8x16_bitmask(hit)) << (16 * i);
        }
        return mask;
    }
#elif defined(__SSE2__)
    uint64_t classify(const char* from, char* to) const {
        const __m128i a = _mm_set1_epi8(values_[0]);
        const __m128i b = _mm_set1_epi8(values_[1]);
        const __m128i c = _mm_set1_epi8(values_[2]);
        const __m128i d = _mm_set1_epi8(values_[3]);
        uint64_t mask = 0;
        for (size_t i = 0; i < kBlock / 16; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16 * i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16 * i), v);
            const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, a), _mm_cmpeq_epi8(v, b)),
                                             _mm_or_si128(_mm_cmpeq_epi8(v, c), _mm_cmpeq_epi8(v, d)));
            mask |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(hit))) << (16 * i);
        }
        return mask;
    }
#else
    uint64_t classify(const char* from, char* to) const {
        if (to != from) std::memcpy(to, from, kBlock);
        uint64_t mask = 0;
        for (size_t i = 0; i < kBlock; ++i) {
            const char c = from[i];
            const bool hit = c == values_[0] || c == values_[1] || c == values_[2] || c == values_[3];
            mask |= uint64_t(hit) << i;
        }
        return mask;
    }
#endif

    // Where the text holds the byte at `at` in the copy. An address
    // difference rather than two starts: one value less for the loop to hold.
    const char* textAt(const char* at) const {
        return reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(at) + toText_);
    }

    char* block_;             // start of the block whose hits `mask_` holds
    char* const end_;         // the copy's end
    const uintptr_t toText_;  // from an address in the copy to the text's
    uint64_t mask_ = 0;       // hits of the block not yet handed out
    char values_[4];
};

}  // namespace acsvparser
