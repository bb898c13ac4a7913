/*
 * Turns a packet into one framed byte array for sending, and one received frame back into a
 * packet. The two directions differ: packPacket puts 3 bytes (channelId and commandId) before the
 * body, while analyzeData expects 4, with resultCode as the last. On the receiving side
 * getValidSize measures the frame at the front of the bytes gathered so far, and analyzeData can
 * take it once that many bytes are there. Both read the flag bits in the first byte to learn
 * whether the length field has 2 or 4 bytes.
 */
#include "Network/packet/PacketFactory.h"

#include <cstring>
#include <vector>

#include "base/Log.h"
#include "io/Inflate.h"

namespace {

constexpr int kCompressedBit = 5;
constexpr int kBigLengthBit = 3;
constexpr int kIncomingHeaderSize = 4;  // channelId, commandId, resultCode

}  // namespace

unsigned char PacketFactory::genHeader(bool bigLength, bool compressed) {
    // With both flags off the result is 0x80 + 0x10 = 0x90. Compression adds 0x20 (0xB0) and the
    // four-byte length adds 0x08 (0x98).
    unsigned char header = 0;
    setBit(header, 7, true);
    setBit(header, 6, false);
    setBit(header, kCompressedBit, compressed);
    setBit(header, 4, true);
    setBit(header, kBigLengthBit, bigLength);
    return header;
}

void PacketFactory::setBit(unsigned char& byte, int bit, bool on) {
    if (bit < 0 || bit > 7) return;
    const unsigned char mask = static_cast<unsigned char>(1u << bit);
    byte = on ? static_cast<unsigned char>(byte | mask) : static_cast<unsigned char>(byte & ~mask);
}

bool PacketFactory::getBit(unsigned char& byte, int bit) {
    if (bit < 0 || bit > 7) return false;
    return (byte >> bit) & 1u;
}

void PacketFactory::putIntAt(char* out, int& at, int value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    out[at] = static_cast<char>(bits >> 24);
    out[at + 1] = static_cast<char>(bits >> 16);
    out[at + 2] = static_cast<char>(bits >> 8);
    out[at + 3] = static_cast<char>(bits);
    at += 4;
}

void PacketFactory::putShortAt(char* out, int& at, short value) {
    const uint16_t bits = static_cast<uint16_t>(value);
    out[at] = static_cast<char>(bits >> 8);
    out[at + 1] = static_cast<char>(bits);
    at += 2;
}

int PacketFactory::getIntAt(const char* in, int at) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(in + at);
    // The bytes are read as unsigned and widened before shifting, so a byte of 0x80 or more
    // neither spreads its sign over the others nor shifts into the sign bit of an int.
    const uint32_t bits = (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
                          (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]);
    return static_cast<int32_t>(bits);
}

short PacketFactory::getShortAt(const char* in, int at) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(in + at);
    return static_cast<short>(static_cast<uint16_t>((bytes[0] << 8) | bytes[1]));
}

char* PacketFactory::packPacket(CPacket* packet, int& frameSize) {
    frameSize = 0;
    if (!packet) {
        stage::logAt(stage::LogLevel::kError, "packPacket: no packet");
        return nullptr;
    }
    const int body = packet->getSize();
    if (body > kMaxOutgoingBody) {
        // The signed 2-byte length would wrap negative and the peer would
        // lose the stream.
        stage::logAt(stage::LogLevel::kError, "packPacket: body of %d bytes is over %d", body, kMaxOutgoingBody);
        return nullptr;
    }
    // The 3 extra payload bytes are channelId (1) and commandId (2); the 3 extra frame bytes are
    // the header byte and the 2-byte length, which does not count itself. A body of 10 gives a
    // payload length of 13 and a frame of 16 bytes.
    const int payloadLength = body + 3;
    char* frame = new char[payloadLength + 3];
    int at = 1;
    putShortAt(frame, at, static_cast<short>(payloadLength));
    // One byte on the wire: only the low 8 bits of the 32-bit channelId are sent.
    frame[3] = static_cast<char>(packet->channelId);
    at = 4;
    putShortAt(frame, at, packet->commandId);
    frame[0] = static_cast<char>(genHeader(false, false));
    // The test for an empty body also keeps memcpy away from the null data pointer of a packet
    // made without storage.
    if (body > 0) std::memcpy(frame + 6, packet->getData(), static_cast<size_t>(body));
    frameSize = 6 + body;
    return frame;
}

int PacketFactory::getValidSize(const char* bytes, int available) {
    if (!bytes || available <= 0) return kNeedMoreBytes;
    unsigned char header = static_cast<unsigned char>(bytes[0]);
    const bool bigLength = getBit(header, kBigLengthBit);
    const int fieldSize = bigLength ? 4 : 2;
    // The header byte and the whole length field must be there, so 2 bytes are too few for a short
    // frame and 3 are enough. The bytes 90 00 0D give 1 + 2 + 13 = 16. The result may be larger
    // than `available`, so the caller has to compare the two before it hands the frame on.
    if (available <= fieldSize) return kNeedMoreBytes;
    const int payloadLength = bigLength ? getIntAt(bytes, 1) : getShortAt(bytes, 1);
    if (payloadLength < 0 || payloadLength > kMaxPayloadSize) return kInvalidFrame;
    return 1 + fieldSize + payloadLength;
}

CPacket* PacketFactory::analyzeData(const char* frame, int size) {
    if (!frame || size < 1) {
        stage::logAt(stage::LogLevel::kWarning, "analyzeData: empty frame");
        return nullptr;
    }
    unsigned char header = static_cast<unsigned char>(frame[0]);
    const bool compressed = getBit(header, kCompressedBit);
    const bool bigLength = getBit(header, kBigLengthBit);
    const int fieldSize = bigLength ? 4 : 2;
    if (size < 1 + fieldSize) {
        stage::logAt(stage::LogLevel::kWarning, "analyzeData: %d bytes hold no length field", size);
        return nullptr;
    }
    const int payloadLength = bigLength ? getIntAt(frame, 1) : getShortAt(frame, 1);
    // Rejected before the value is used as a size. A 2-byte field of 80 00, for example, reads as
    // -32768.
    if (payloadLength < 0 || payloadLength > kMaxPayloadSize) {
        stage::logAt(stage::LogLevel::kWarning, "analyzeData: invalid payload length %d", payloadLength);
        return nullptr;
    }
    // Only a shortage is an error; bytes after the declared payload are ignored.
    if (payloadLength > size - 1 - fieldSize) {
        stage::logAt(stage::LogLevel::kWarning, "analyzeData: frame of %d bytes is short of its %d payload bytes", size,
                     payloadLength);
        return nullptr;
    }
    const char* payload = frame + 1 + fieldSize;
    int payloadSize = payloadLength;
    // Reused between frames so that steady traffic does not allocate here.
    thread_local std::vector<uint8_t> inflated;
    if (compressed) {
        if (!stage::inflateBounded(reinterpret_cast<const uint8_t*>(payload), static_cast<size_t>(payloadLength),
                                   static_cast<size_t>(kMaxPayloadSize), inflated)) {
            stage::logAt(stage::LogLevel::kWarning, "analyzeData: compressed payload does not inflate within %d bytes",
                         kMaxPayloadSize);
            return nullptr;
        }
        // From here payload points into the thread's reusable buffer, which the next compressed
        // frame may overwrite. The packet built below is unaffected because its constructor copies
        // the bytes.
        payload = reinterpret_cast<const char*>(inflated.data());
        payloadSize = static_cast<int>(inflated.size());
    }
    // Measured after inflation, since the header fields are inside the compressed part. It also
    // ensures that parseHeader finds its 4 bytes and leaves the cursor at 4, the first body byte.
    if (payloadSize < kIncomingHeaderSize) {
        stage::logAt(stage::LogLevel::kWarning, "analyzeData: payload of %d bytes has no packet header", payloadSize);
        return nullptr;
    }
    CPacket* packet = new CPacket(payload, payloadSize);
    packet->parseHeader();
    return packet;
}
