#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Color.h"

namespace stage {

// Decoded pixels in memory: RGBA, 8 bits a channel, rows from the top, colour
// premultiplied by alpha. Decoding needs no GL and may run on any thread.
// A plain value: movable and copyable.
class Image {
public:
    // Largest width or height accepted for any use; larger pictures are refused.
    static constexpr int kMaxDimension = 8192;
    // Largest side decoded unless the caller asks for more (up to kMaxDimension).
    static constexpr int kDefaultMaxSide = 4096;

    // Decodes a PNG or JPEG file (name resolved by FileUtils) with that
    // format's own decoder; false and one log line when it cannot be read or
    // decoded, is another format, or its header declares a side over
    // `maxSide` (at most kMaxDimension; refused before decoding). A JPEG
    // whose data ends early or that the decoder finds damaged is decoded (the
    // rest grey) with a log line.
    bool initWithFile(const std::string& path, int maxSide = kDefaultMaxSide);
    // Decodes PNG or JPEG bytes held in memory, as initWithFile.
    bool initWithData(const uint8_t* data, size_t size, int maxSide = kDefaultMaxSide);
    // Copies `width` x `height` RGBA pixels; premultiplies them unless
    // `premultiplied` says they already are.
    bool initWithPixels(const uint8_t* rgba, int width, int height, bool premultiplied);
    // Makes a `width` x `height` picture of one colour (straight alpha given, stored premultiplied).
    bool initWithColor(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    // Writes the picture as a PNG file at `fullPath` (straight alpha, as PNG
    // expects), through a temporary file renamed into place: false and one log
    // line on any failed write (a full disk), and then no file is left behind
    // (an older file at `fullPath` stays as it was).
    bool saveToPNG(const std::string& fullPath) const;

    bool isEmpty() const { return _pixels.empty(); }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const uint8_t* getData() const { return _pixels.data(); }
    uint8_t* getData() { return _pixels.data(); }
    size_t getDataSize() const { return _pixels.size(); }
    // The (premultiplied) pixel at (x, y), y from the top; all zero outside the picture.
    Color4B getPixel(int x, int y) const;
    // Frees the pixels (the size stays known).
    void clear();

    // Flips the rows (GL reads them bottom-up).
    void flipVertically();

private:
    bool decode(const uint8_t* data, size_t size, const std::string& name, int maxSide);

    std::vector<uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
};

}  // namespace stage
