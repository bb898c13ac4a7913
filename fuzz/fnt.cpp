// Bitmap-font descriptions from arbitrary bytes: the parser, then a label
// layout over the result (no GL: layout only builds quads in memory).
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "scene/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        stage::setMinLogLevel(stage::LogLevel::kError);
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    if (stage::BMFontConfiguration* config = stage::BMFontConfiguration::createWithText(text, "")) {
        for (uint32_t cp : {32u, 65u, 0x10FFFFu}) {
            if (const stage::BMFontGlyph* glyph = config->glyph(cp)) {
                if (glyph->page < 0 || glyph->page >= stage::BMFontConfiguration::kMaxPages) __builtin_trap();
            }
            (void)config->kerning(cp, 65);
        }
    }
    stage::AutoreleasePool::current().drain();
    return 0;
}
