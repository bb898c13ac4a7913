/*
 * Builds flat-colour pictures, rescales them and saves them as PNG through SDL_image. The
 * constructor is the base for the rest: resampled starts from a blank picture made by it and fills
 * in every pixel, and savePng hands a picture's buffer to SDL without copying it. Only savePng can
 * report failure.
 */
#include "Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

namespace assetgen {

Bitmap::Bitmap(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
}

// Both sizes must be non-zero. Pixel centres are mapped onto each other: going from width 4 to 2,
// sx is 2, so x = 0 gives fx = 0.5 and an even mix of source columns 0 and 1.
Bitmap resampled(const Bitmap& from, int width, int height) {
    Bitmap to(width, height, 0, 0, 0, 0);
    const float sx = float(from.width) / float(width), sy = float(from.height) / float(height);
    for (int y = 0; y < height; ++y) {
        // When enlarging, the first centres fall before the source's first row, as with 2 rows to
        // 4, where y = 0 gives -0.25; clamping to 0 keeps the weight from going negative.
        const float fy = std::max(0.0f, (float(y) + 0.5f) * sy - 0.5f);
        const int y0 = std::min(int(fy), from.height - 1), y1 = std::min(y0 + 1, from.height - 1);
        const float wy = fy - float(y0);
        for (int x = 0; x < width; ++x) {
            const float fx = std::max(0.0f, (float(x) + 0.5f) * sx - 0.5f);
            const int x0 = std::min(int(fx), from.width - 1), x1 = std::min(x0 + 1, from.width - 1);
            const float wx = fx - float(x0);
            uint8_t* out = to.at(x, y);
            for (int c = 0; c < 4; ++c) {
                const float top = float(from.at(x0, y0)[c]) * (1 - wx) + float(from.at(x1, y0)[c]) * wx;
                const float bottom = float(from.at(x0, y1)[c]) * (1 - wx) + float(from.at(x1, y1)[c]) * wx;
                // The cast truncates, so the added 0.5 rounds to the nearest value.
                out[c] = uint8_t(std::clamp(top * (1 - wy) + bottom * wy + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    return to;
}

bool savePng(const Bitmap& bitmap, const std::string& path) {
    // The surface only borrows the pixels; SDL_PIXELFORMAT_RGBA32 is r, g, b, a in memory order.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height, 32,
                                           bitmap.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "assetgen: surface for %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(surface, path.c_str());
    // Freed before rc is tested, so both outcomes release the surface; the pixels stay with the
    // bitmap.
    SDL_FreeSurface(surface);
    if (rc != 0) {
        std::fprintf(stderr, "assetgen: cannot save %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace assetgen
