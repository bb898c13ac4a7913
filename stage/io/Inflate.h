#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage {

// Inflates a zlib stream (or a gzip one: the header is detected) into `out`.
// Fails, leaving `out` empty, when the input is damaged or truncated, or when
// the output would grow past `maxOutput` bytes. Never reads past `size` and
// never makes `out` larger than `maxOutput`. Bytes after the end of the stream
// are ignored (only the first member of a multi-member gzip file is read).
bool inflateBounded(const uint8_t* data, size_t size, size_t maxOutput, std::vector<uint8_t>& out);

}  // namespace stage
