// Reads arbitrary bytes as a replay code: whatever is accepted holds
// together and encodes back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ReplayRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string code(reinterpret_cast<const char*>(data), size);
    ReplayRecord record;
    if (decodeReplay(code, record) != ReplayCodeError::kNone) {
        if (!record.events.empty() || record.length != 0) std::abort();
        return 0;
    }
    uint32_t last = 0;
    for (const ReplayEvent& e : record.events) {
        if (e.step < last || e.step > record.length) std::abort();
        last = e.step;
    }
    ReplayRecord again;
    if (decodeReplay(encodeReplay(record), again) != ReplayCodeError::kNone || !(again == record)) std::abort();
    return 0;
}
