// Framing and unframing rates next to a plain copy of the same frame bytes.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Network/packet/PacketFactory.h"
#include "base/Log.h"

namespace {

// A packet whose body is `bodySize` bytes of mixed values.
std::unique_ptr<CPacket> makePacket(int bodySize) {
    // The sizes add up to exactly bodySize: one result byte, then four-byte ints while a whole one
    // still fits, then single bytes. For 64 that is 1 + 15 * 4 + 3.
    auto packet = std::make_unique<CPacket>(bodySize);
    packet->commandId = 1000;
    packet->putByte(0);  // read back as the result code
    while (packet->getPosition() + 4 <= bodySize) packet->putInt(packet->getPosition() * 2654435761u);
    while (packet->getPosition() < bodySize) packet->putByte(7);
    return packet;
}

std::vector<char> frameOf(int bodySize) {
    auto packet = makePacket(bodySize);
    int size = 0;
    // packPacket hands back a new[] array that the caller must free and reports its length through
    // size. The bytes are copied into the vector before the array goes.
    std::unique_ptr<char[]> frame(PacketFactory::packPacket(packet.get(), size));
    return std::vector<char>(frame.get(), frame.get() + size);
}

// The baseline: what any framing costs at least, one new array holding a
// copy of the frame's bytes.
void BM_CopyFrame(benchmark::State& state) {
    const std::vector<char> frame = frameOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Allocated and freed inside the loop because packPacket's callers pay for a new array per
        // frame too.
        std::unique_ptr<char[]> copy(new char[frame.size()]);
        std::memcpy(copy.get(), frame.data(), frame.size());
        benchmark::DoNotOptimize(copy.get());
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy.
        benchmark::ClobberMemory();
    }
    // One item is one frame, so the rates of the four benchmarks compare directly.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyFrame)->Arg(64)->Arg(1024)->Arg(8000);

void BM_PackPacket(benchmark::State& state) {
    // Built once, outside the timing: the loop measures packing and freeing the frame, not filling
    // the body.
    auto packet = makePacket(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int size = 0;
        std::unique_ptr<char[]> frame(PacketFactory::packPacket(packet.get(), size));
        benchmark::DoNotOptimize(frame.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PackPacket)->Arg(64)->Arg(1024)->Arg(8000);

void BM_AnalyzeData(benchmark::State& state) {
    const std::vector<char> frame = frameOf(static_cast<int>(state.range(0)));
    const int size = static_cast<int>(frame.size());
    for (auto _ : state) {
        // Finding the frame's length is timed together with parsing it, and so is destroying the
        // packet.
        const int valid = PacketFactory::getValidSize(frame.data(), size);
        std::unique_ptr<CPacket> packet(PacketFactory::analyzeData(frame.data(), valid));
        benchmark::DoNotOptimize(packet->commandId);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyzeData)->Arg(64)->Arg(1024)->Arg(8000);

// Unframing a zlib-compressed frame of the same payload.
void BM_AnalyzeCompressed(benchmark::State& state) {
    const std::vector<char> plain = frameOf(static_cast<int>(state.range(0)));
    const uLong payloadSize = static_cast<uLong>(plain.size() - 3);
    // compress needs the room available on entry and replaces it with the bytes written, so the
    // buffer starts at the worst case and is trimmed afterwards.
    uLongf packedSize = compressBound(payloadSize);
    std::vector<char> frame(5 + packedSize);
    compress(reinterpret_cast<Bytef*>(frame.data() + 5), &packedSize, reinterpret_cast<const Bytef*>(plain.data() + 3),
             payloadSize);
    frame.resize(5 + packedSize);
    // The compressed frame has one header byte and a four-byte length, hence the payload at offset
    // 5 rather than the plain frame's 3.
    frame[0] = static_cast<char>(PacketFactory::genHeader(true, true));
    int at = 1;
    PacketFactory::putIntAt(frame.data(), at, static_cast<int>(packedSize));
    for (auto _ : state) {
        // Takes the whole frame's size directly, so unlike BM_AnalyzeData this leaves getValidSize
        // out of the timing.
        std::unique_ptr<CPacket> packet(PacketFactory::analyzeData(frame.data(), static_cast<int>(frame.size())));
        benchmark::DoNotOptimize(packet->commandId);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AnalyzeCompressed)->Arg(1024)->Arg(8000);

}  // namespace

int main(int argc, char** argv) {
    // The buffer's destructor writes a debug line per packet.
    stage::setMinLogLevel(stage::LogLevel::kWarning);
    // Reads the benchmark flags, such as a filter, so it has to come before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
