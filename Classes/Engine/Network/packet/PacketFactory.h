#pragma once

#include "Network/packet/CPacket.h"

// Frames packets for the byte stream and unframes them. A frame is a header
// byte (bit 7 set, bit 6 clear, bit 5 compressed, bit 4 set, bit 3 four-byte
// length), the payload length big-endian (2 bytes signed, or 4 bytes with
// bit 3), then the payload. No state; every operation stands alone.
class PacketFactory {
public:
    // getValidSize: the bytes at hand do not yet hold the length field.
    static constexpr int kNeedMoreBytes = -1;
    // getValidSize: the length field is negative or past kMaxPayloadSize; the
    // stream cannot be followed any further (drop the connection).
    static constexpr int kInvalidFrame = -2;
    // Largest payload accepted, as sent or after inflation (4 MiB).
    static constexpr int kMaxPayloadSize = 4 * 1024 * 1024;
    // Largest body packPacket can frame: the 2-byte length holds body + 3.
    static constexpr int kMaxOutgoingBody = 32767 - 3;

    // The header byte for the two flags.
    static unsigned char genHeader(bool bigLength, bool compressed);
    // Sets or clears bit `bit` (0 to 7; others are ignored) of `byte`.
    static void setBit(unsigned char& byte, int bit, bool on);
    // Whether bit `bit` (0 to 7; others answer false) of `byte` is set.
    static bool getBit(unsigned char& byte, int bit);
    // Big-endian value at `out + at`, advancing `at` by 4 or 2. The caller
    // provides the room.
    static void putIntAt(char* out, int& at, int value);
    static void putShortAt(char* out, int& at, short value);
    // Big-endian value at `in + at` (the short signed). The caller provides
    // the bytes.
    static int getIntAt(const char* in, int at);
    static short getShortAt(const char* in, int at);

    // A new frame (new[], owned by the caller) of the packet's channelId,
    // commandId and written body, uncompressed with a 2-byte length; its size
    // in `frameSize`. Null and frameSize 0 when the packet is null or its body
    // is over kMaxOutgoingBody bytes.
    static char* packPacket(CPacket* packet, int& frameSize);
    // The whole size of the frame that starts at `bytes`, kNeedMoreBytes when
    // the `available` bytes do not hold its length field yet, kInvalidFrame
    // when that field is negative or over kMaxPayloadSize.
    static int getValidSize(const char* bytes, int available);
    // A new packet (owned by the caller) from one complete frame of `size`
    // bytes, inflating a compressed payload, its header parsed. Null (and one
    // log line) when the frame is invalid: shorter than its length field says,
    // a negative length or one over kMaxPayloadSize, a payload that does not
    // inflate or inflates past kMaxPayloadSize, or a payload shorter than the
    // 4 header bytes.
    static CPacket* analyzeData(const char* frame, int size);
};
