// Property-list reader over arbitrary bytes: must never crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "io/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::setMinLogLevel(stage::LogLevel::kAssert);  // every rejected input logs a line
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    stage::ValueMap map = stage::dictionaryFromString(text);
    stage::ValueVector vector = stage::arrayFromString(text);
    // Walk what came out so a malformed value would be touched.
    size_t total = map.size() + vector.size();
    for (const auto& [key, value] : map) total += key.size() + value.asString().size();
    return total == SIZE_MAX ? 1 : 0;
}
