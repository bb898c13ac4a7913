#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// JPEG bytes decoded by the JPEG library itself, never through a loader that
// guesses the format from the content. The caller has read the header and
// knows the size; `rgba` gets width x height x 4 bytes, rows from the top.
// False and the library's message in `error` when it cannot be decoded;
// otherwise true, and `warning` holds the first of the library's warnings
// (premature end of data, corrupt data) when it gave any.
bool decodeJpeg(const uint8_t* data, size_t size, int width, int height, std::vector<uint8_t>& rgba,
                std::string& warning, std::string& error);

}  // namespace stage
