#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace stage {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Reads the code point that starts at byte `at` of `text` into `codePoint` and
// moves `at` past it. A malformed or cut sequence (or one above U+10FFFF)
// answers false and moves `at` by one byte. `at` must be below text.size().
bool nextCodePoint(std::string_view text, size_t& at, uint32_t& codePoint);

// Every code point of `text` into `out` (cleared first; its capacity is kept);
// each malformed byte becomes one U+FFFD and decoding goes on.
void decodeUtf8(std::string_view text, std::vector<uint32_t>& out);

}  // namespace stage
