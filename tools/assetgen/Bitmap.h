#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// An RGBA picture with straight (not premultiplied) alpha, 8 bits per channel,
// rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes: r, g, b, a

    Bitmap() = default;
    // A picture of the given size filled with one colour.
    Bitmap(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    uint8_t* at(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The picture at width x height, each pixel the linear blend of the four pixels of
// `from` nearest its centre (edges clamped): what a GL_LINEAR texture of `from` drawn
// at that size shows.
Bitmap resampled(const Bitmap& from, int width, int height);

// Saves the picture as a PNG file (no time stamp, so the bytes depend only on the
// pixels); false and a log line on failure.
bool savePng(const Bitmap& bitmap, const std::string& path);

}  // namespace assetgen
