// Reads arbitrary bytes as a --taps file for windows of a few sizes; every
// accepted tap must be a time in range at a point inside the window.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "LaunchOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int width = 1 + data[0] * 32;
    const int height = 1 + (data[0] ^ 0x5A) * 32;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::vector<ScriptedTap> taps;
    std::string error;
    if (!parseTaps(text, width, height, taps, error)) {
        if (!taps.empty() || error.empty()) std::abort();
        return 0;
    }
    double last = 0;
    for (const ScriptedTap& tap : taps) {
        if (!(tap.time >= last) || tap.time > LaunchOptions::kMaxSeconds) std::abort();
        if (!tap.atCentre && !(tap.x >= 0 && tap.x < width && tap.y >= 0 && tap.y < height)) std::abort();
        last = tap.time;
    }
    return 0;
}
