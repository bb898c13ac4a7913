#pragma once

#include <cstddef>
#include <vector>

#include "Network/packet/PacketFactory.h"

// Cuts the byte stream from one peer into packets, with bounded work and
// memory: it holds at most kMaxBufferedBytes, hands out at most
// kMaxFramesPerStep packets and kMaxPayloadBytesPerStep payload bytes (after
// inflation) per step, and consumes what it holds in linear time. An invalid
// frame breaks the stream for good: the caller drops the peer. Not copyable;
// one thread.
class PacketReader {
public:
    // Room for the largest frame and a little more of the stream behind it.
    static constexpr size_t kMaxBufferedBytes = size_t(PacketFactory::kMaxPayloadSize) + 5 + 64 * 1024;
    static constexpr int kMaxFramesPerStep = 1024;
    static constexpr int kMaxPayloadBytesPerStep = PacketFactory::kMaxPayloadSize;

    PacketReader() = default;
    PacketReader(const PacketReader&) = delete;
    PacketReader& operator=(const PacketReader&) = delete;

    // How many more bytes the reader takes now; read no more than this from
    // the peer (0 once the stream is broken).
    size_t room() const;
    // Takes `size` bytes of the stream; false, and nothing taken, when they
    // are more than room().
    bool append(const char* bytes, size_t size);
    // Starts a step (a frame of the game): the per-step budget is whole again.
    void beginStep();
    // The next whole packet (new, owned by the caller), or null when no whole
    // frame is at hand, the step's budget is spent, or the stream is broken.
    CPacket* next();
    // True once an invalid frame arrived (a bad length, a payload that does
    // not unframe or inflate); the stream cannot be followed any further.
    bool failed() const { return broken; }
    // Bytes taken and not yet handed out as packets.
    size_t buffered() const { return bytes.size() - start; }
    // Whether this step's budget is spent (more packets may wait for the next).
    bool budgetSpent() const;

private:
    std::vector<char> bytes;
    size_t start = 0;  // first byte not yet consumed
    int framesThisStep = 0;
    long long payloadThisStep = 0;
    bool broken = false;
};
