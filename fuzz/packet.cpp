// Frames arbitrary bytes: sizes them, unframes them (inflating when flagged)
// and reads the packet body with readers chosen by its own bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Network/packet/PacketFactory.h"
#include "base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::setMinLogLevel(stage::LogLevel::kAssert);
    // The sink discards what still passes the level, so rejected inputs cost no output.
    stage::setLogSink([](stage::LogLevel, const std::string&) {});
    return 0;
}

namespace {

// The packet acts as its own script: one byte picks a reader, which then consumes what follows. A
// byte of 17 gives 17 % 14 = 3, so an int is read next. The sum of the results gives the reads a
// visible use.
size_t readAll(CPacket& packet) {
    size_t sink = 0;
    // The step limit bounds the work for long packets, and also if a reader stops advancing.
    for (int step = 0; step < 64 && packet.getPosition() < packet.getLength(); ++step) {
        const int start = packet.getPosition();
        switch (packet.getByte() % 14) {
            case 0: sink += packet.getBool(); break;
            case 1: sink += static_cast<size_t>(packet.getShort()); break;
            case 2: sink += static_cast<size_t>(packet.getUnsignedShort()); break;
            case 3: sink += static_cast<size_t>(packet.getInt()); break;
            case 4: sink += static_cast<size_t>(packet.getLong()); break;
            case 5: sink += packet.getDouble() > 0; break;
            case 6: sink += packet.getString().size(); break;
            case 7: {
                int n = 0;
                // The array readers hand over heap memory, so it is deleted at once; delete[]
                // accepts null too.
                delete[] packet.getCharArray(n);
                sink += static_cast<size_t>(n);
                break;
            }
            case 8: {
                int n = 0;
                delete[] packet.getBytes(&n);
                sink += static_cast<size_t>(n);
                break;
            }
            case 9: {
                int n = 0;
                delete[] packet.getBools(&n);
                sink += static_cast<size_t>(n);
                break;
            }
            case 10: {
                int n = 0;
                delete[] packet.getLongs(&n);
                sink += static_cast<size_t>(n);
                break;
            }
            // The length comes from the packet as well, so it may ask for more than is left.
            case 11: delete[] packet.getBytes(packet.getByte()); break;
            case 12: delete[] packet.getBytes(); break;
            default: sink += static_cast<size_t>(packet.getByte()); break;
        }
        if (packet.getPosition() < start) __builtin_trap();  // readers only move forward
    }
    return sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const int available = static_cast<int>(size);
    size_t sink = 0;

    // As a stream reader would: size the frame, then unframe exactly it.
    const int frameSize = PacketFactory::getValidSize(bytes, available);
    // A frame may claim more bytes than have arrived; only a complete one is unframed. With 20
    // bytes and a frame size of 12, exactly 12 are passed on.
    if (frameSize > 0 && frameSize <= available) {
        std::unique_ptr<CPacket> packet(PacketFactory::analyzeData(bytes, frameSize));
        if (packet) sink += readAll(*packet);
    }
    // A caller that trusts the sizes less: every size it has at hand.
    std::unique_ptr<CPacket> whole(PacketFactory::analyzeData(bytes, available));
    // Null means the bytes were rejected, which is a normal outcome here.
    if (whole) {
        // A packet that is handed back must have had its header parsed; anything else stops the
        // run.
        if (!whole->headerParsed) __builtin_trap();
        // Re-frame what was read: the outgoing frame must size itself.
        CPacket out(whole->getLength());
        out.channelId = whole->channelId;
        out.commandId = whole->commandId;
        out.putBytes(whole->getData(), whole->getLength());
        int outSize = 0;
        std::unique_ptr<char[]> frame(PacketFactory::packPacket(&out, outSize));
        // Packing may give no frame, and then there is nothing to compare. Otherwise the size read
        // back from the header must equal the size packPacket reported.
        if (frame && PacketFactory::getValidSize(frame.get(), outSize) != outSize) __builtin_trap();
    }
    // Depends on `sink` so that the compiler cannot drop the reads as unused.
    return sink == static_cast<size_t>(-1);
}
