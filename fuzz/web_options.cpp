// Reads arbitrary bytes as the page's query string.
#include <cstddef>
#include <cstdint>
#include <string>

#include "WebOptions.h"
#include "base/Log.h"

// Runs once before the first input, so the level and the sink hold for the whole run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::setMinLogLevel(stage::LogLevel::kAssert);
    stage::setLogSink([](stage::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const WebOptions options = parseWebOptions(std::string(reinterpret_cast<const char*>(data), size));
    // A seed reported as absent must still hold zero, so a half-read number left behind in it
    // traps here.
    if (!options.hasSeed && options.seed != 0) __builtin_trap();
    return 0;
}
