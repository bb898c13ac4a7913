#include "render/ImageJpeg.h"

#ifdef __EMSCRIPTEN__

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace stage {

// The browser build has no JPEG library of its own; SDL_image's JPEG loader
// (called by name: it decodes JPEG only) stands in and reports no warnings.
bool decodeJpeg(const uint8_t* data, size_t size, int width, int height, std::vector<uint8_t>& rgba,
                std::string& warning, std::string& error) {
    warning.clear();
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    SDL_Surface* decoded = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!decoded) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!converted || converted->w != width || converted->h != height) {
        error = converted ? "decoded to another size than its header says" : SDL_GetError();
        if (converted) SDL_FreeSurface(converted);
        return false;
    }
    rgba.resize(size_t(width) * height * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[size_t(y) * width * 4],
                    static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch, size_t(width) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace stage

#else

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace stage {

namespace {

// The library's error manager, made to jump back instead of exiting and to
// keep its first warning instead of printing it.
struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf escape;
    char firstWarning[JMSG_LENGTH_MAX];
    char failure[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->failure);
    std::longjmp(manager->escape, 1);
}

void onMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    if (info->err->num_warnings++ == 0) info->err->format_message(info, manager->firstWarning);
}

// Everything between setjmp and the jump back lives in plain structures here,
// so that the jump skips no destructor.
bool run(jpeg_decompress_struct& info, ErrorManager& manager, const uint8_t* data, size_t size, int width, int height,
         uint8_t* out) {
    if (setjmp(manager.escape)) return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (int(info.image_width) != width || int(info.image_height) != height) {
        std::snprintf(manager.failure, sizeof manager.failure, "its frame is %u x %u, not the header's %d x %d",
                      info.image_width, info.image_height, width, height);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out + size_t(info.output_scanline) * size_t(width) * 4;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool decodeJpeg(const uint8_t* data, size_t size, int width, int height, std::vector<uint8_t>& rgba,
                std::string& warning, std::string& error) {
    warning.clear();
    rgba.assign(size_t(width) * height * 4, 0);
    jpeg_decompress_struct info{};
    ErrorManager manager{};
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onError;
    manager.base.emit_message = onMessage;
    const bool ok = run(info, manager, data, size, width, height, rgba.data());
    jpeg_destroy_decompress(&info);
    if (!ok) {
        error = manager.failure;
        rgba.clear();
        return false;
    }
    if (manager.base.num_warnings > 0) warning = manager.firstWarning;
    return true;
}

}  // namespace stage

#endif
