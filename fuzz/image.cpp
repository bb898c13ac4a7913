// Pictures from arbitrary bytes: the header checks (format, declared size,
// truncation), then the decoder on what passes them.
#include <cstddef>
#include <cstdint>

#include "base/Log.h"
#include "render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        stage::setMinLogLevel(stage::LogLevel::kError);
        return true;
    }();
    (void)quiet;
    stage::Image image;
    if (image.initWithData(data, size)) {
        const int w = image.getWidth(), h = image.getHeight();
        if (w <= 0 || h <= 0 || w > stage::Image::kMaxDimension || h > stage::Image::kMaxDimension) __builtin_trap();
        if (image.getDataSize() != static_cast<size_t>(w) * h * 4) __builtin_trap();
    }
    return 0;
}
