#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// Encodes mono samples (-1..1, at kSampleRate) as a constant-bit-rate MP3 stream with
// an Info frame (so decoders can trim the encoder's delay) and no ID3 tag. Empty on failure.
std::vector<uint8_t> encodeMp3(const std::vector<float>& samples, int kbps);

}  // namespace assetgen
