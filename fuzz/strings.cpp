// Feeds arbitrary bytes to the strings-file reader.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Data/LocalizedString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, std::string> table;
    const size_t added = parseLocalizedStrings(reinterpret_cast<const char*>(data), size, table);
    if (added != table.size()) __builtin_trap();
    for (const auto& [key, value] : table) {
        // Every value has its quotes cut away, and no key keeps a quote at either end.
        if (value.find('"') != std::string::npos) __builtin_trap();
        if (!key.empty() && (key.front() == '"' || key.back() == '"')) __builtin_trap();
    }
    return 0;
}
