#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

// Inflates a zlib stream (or a gzip one: the header is detected) into `out`.
// Fails, leaving `out` empty, when the input is damaged or truncated, or when
// the output would grow past `maxOutput` bytes. Never reads past `size`.
bool inflateBounded(const uint8_t* data, size_t size, size_t maxOutput, std::vector<uint8_t>& out);

}  // namespace stage
