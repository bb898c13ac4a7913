// Pictures whose header is a proper PNG or JPEG header and whose body is
// anything: the first byte picks the header and its declared size, the rest
// is the body. Another format's body (a vector picture, GIF, BMP, TGA) behind
// a proper header must never reach that format's decoder, and whatever
// decodes has the size its header declared.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Log.h"
#include "render/Image.h"

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// PNG signature and the start of an IHDR chunk of `side` x `side`.
void pngHeader(std::vector<uint8_t>& out, uint32_t side) {
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), signature, signature + 8);
    put32(out, 13);
    out.insert(out.end(), {'I', 'H', 'D', 'R'});
    put32(out, side);
    put32(out, side);
}

// JPEG start of image and a baseline frame header of `side` x `side`.
void jpegHeader(std::vector<uint8_t>& out, uint16_t side) {
    out.insert(out.end(), {0xFF,
                           0xD8,
                           0xFF,
                           0xC0,
                           0x00,
                           0x11,
                           0x08,
                           uint8_t(side >> 8),
                           uint8_t(side),
                           uint8_t(side >> 8),
                           uint8_t(side),
                           0x03,
                           1,
                           0x22,
                           0,
                           2,
                           0x11,
                           1,
                           3,
                           0x11,
                           1});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::setMinLogLevel(stage::LogLevel::kAssert);
    stage::setLogSink([](stage::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const bool png = (data[0] & 0x80) != 0;
    const uint16_t side = uint16_t(1 + (data[0] & 0x3F));  // small: the body, not the size, is under test
    std::vector<uint8_t> bytes;
    if (png) {
        pngHeader(bytes, side);
    } else {
        jpegHeader(bytes, side);
    }
    bytes.insert(bytes.end(), data + 1, data + size);
    stage::Image image;
    if (image.initWithData(bytes.data(), bytes.size(), 64)) {
        if (image.getWidth() != side || image.getHeight() != side) __builtin_trap();
        if (image.getDataSize() != size_t(side) * side * 4) __builtin_trap();
    }
    return 0;
}
