#include "render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "io/FileUtils.h"

namespace stage {

namespace {

uint32_t readBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Refuses an over-large PNG before the decoder allocates for it.
bool pngHeaderTooLarge(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0) return false;
    if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    uint32_t w = readBigEndian32(data + 16), h = readBigEndian32(data + 20);
    return w > uint32_t(Image::kMaxDimension) || h > uint32_t(Image::kMaxDimension);
}

inline uint8_t premultiply(uint8_t c, uint8_t a) { return uint8_t((c * a + 127) / 255); }

void premultiplyAll(uint8_t* p, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        uint8_t a = p[3];
        if (a == 255) continue;
        p[0] = premultiply(p[0], a);
        p[1] = premultiply(p[1], a);
        p[2] = premultiply(p[2], a);
    }
}

}  // namespace

bool Image::initWithFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getFileData(path, bytes) || bytes.empty()) {
        logAt(LogLevel::kWarning, "Image: cannot read '%s'", path.c_str());
        clear();
        return false;
    }
    if (!initWithData(bytes.data(), bytes.size())) {
        logAt(LogLevel::kWarning, "Image: cannot decode '%s'", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithData(const uint8_t* data, size_t size) {
    clear();
    _width = _height = 0;
    if (!data || size == 0 || size > size_t(INT32_MAX) || pngHeaderTooLarge(data, size)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return false;
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) return false;
    if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > kMaxDimension || decoded->h > kMaxDimension) {
        SDL_FreeSurface(decoded);
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return false;
    _width = rgba->w;
    _height = rgba->h;
    _pixels.resize(size_t(_width) * _height * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < _height; ++y)
        std::memcpy(&_pixels[size_t(y) * _width * 4], src + size_t(y) * rgba->pitch, size_t(_width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiplyAll(_pixels.data(), size_t(_width) * _height);
    return true;
}

bool Image::initWithPixels(const uint8_t* rgba, int width, int height, bool premultiplied) {
    clear();
    _width = _height = 0;
    if (!rgba || width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return false;
    _width = width;
    _height = height;
    _pixels.assign(rgba, rgba + size_t(width) * height * 4);
    if (!premultiplied) premultiplyAll(_pixels.data(), size_t(width) * height);
    return true;
}

bool Image::initWithColor(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    clear();
    _width = _height = 0;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return false;
    _width = width;
    _height = height;
    _pixels.resize(size_t(width) * height * 4);
    const uint8_t px[4] = {premultiply(r, a), premultiply(g, a), premultiply(b, a), a};
    for (size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], px, 4);
    return true;
}

bool Image::saveToPNG(const std::string& fullPath) const {
    if (isEmpty()) {
        logAt(LogLevel::kWarning, "Image: nothing to save to '%s'", fullPath.c_str());
        return false;
    }
    // PNG holds straight alpha; undo the premultiplication on a copy.
    std::vector<uint8_t> straight(_pixels);
    for (size_t i = 0; i < straight.size(); i += 4) {
        uint8_t a = straight[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            straight[i + c] = a == 0 ? 0 : uint8_t(std::min(255, (straight[i + c] * 255 + a / 2) / a));
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logAt(LogLevel::kError, "Image: cannot save '%s': %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(surface, fullPath.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        logAt(LogLevel::kError, "Image: cannot save '%s': %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height || isEmpty()) return {0, 0, 0, 0};
    const uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::clear() { std::vector<uint8_t>().swap(_pixels); }

void Image::flipVertically() {
    if (isEmpty()) return;
    size_t row = size_t(_width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(tmp.data(), &_pixels[top * row], row);
        std::memcpy(&_pixels[top * row], &_pixels[bottom * row], row);
        std::memcpy(&_pixels[bottom * row], tmp.data(), row);
    }
}

}  // namespace stage
