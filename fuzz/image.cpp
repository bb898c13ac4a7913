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
    // A texture's limit: a picture with a larger side must be refused.
    constexpr int kLimit = 1024;
    stage::Image image;
    if (image.initWithData(data, size, kLimit)) {
        const int w = image.getWidth(), h = image.getHeight();
        if (w <= 0 || h <= 0 || w > kLimit || h > kLimit) __builtin_trap();
        if (image.getDataSize() != static_cast<size_t>(w) * h * 4) __builtin_trap();
    }
    return 0;
}
