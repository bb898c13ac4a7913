/*
 * Fills RGBA pictures with one colour and saves them as PNG files through SDL_image, wrapping the
 * bitmap's own buffer in a temporary surface.
 */
#include "Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace assetgen {

// Widening w to size_t first keeps the byte count from being computed in int.
Bitmap::Bitmap(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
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
    // Freed before the result is checked, so the failure path releases it too; the pixels stay
    // with the bitmap.
    SDL_FreeSurface(surface);
    if (rc != 0) {
        std::fprintf(stderr, "assetgen: cannot save %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace assetgen
