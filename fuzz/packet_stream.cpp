// The stream reader over arbitrary bytes from a peer, arriving in pieces whose
// sizes the input picks: every step stays within its budget, the buffer within
// its bound, and nothing comes out once the stream has broken.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Network/packet/PacketReader.h"
#include "base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::setMinLogLevel(stage::LogLevel::kAssert);
    stage::setLogSink([](stage::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t piece = 1 + data[0] * 7u;
    PacketReader reader;
    size_t at = 1;
    for (int steps = 0; steps < 100000; ++steps) {
        const size_t offered = std::min(piece, size - at);
        const size_t taken = std::min(offered, reader.room());
        if (!reader.append(reinterpret_cast<const char*>(data) + at, taken)) __builtin_trap();
        at += taken;
        const bool brokenBefore = reader.failed();
        reader.beginStep();
        int frames = 0;
        long long payload = 0;
        while (std::unique_ptr<CPacket> packet{reader.next()}) {
            if (brokenBefore) __builtin_trap();
            ++frames;
            payload += packet->getLength();
            if (packet->getLength() > PacketFactory::kMaxPayloadSize) __builtin_trap();
        }
        if (frames > PacketReader::kMaxFramesPerStep) __builtin_trap();
        if (payload > 2LL * PacketReader::kMaxPayloadBytesPerStep) __builtin_trap();
        if (reader.buffered() > PacketReader::kMaxBufferedBytes) __builtin_trap();
        if (reader.failed() && (reader.room() != 0 || reader.buffered() != 0)) __builtin_trap();
        if (at >= size && frames == 0) break;
    }
    return 0;
}
