#pragma once

#include <cstdint>

#include "Network/packet/MessageBuffer.h"

// One message: a MessageBuffer body plus the header fields, which the code
// that builds a packet sets directly. Outgoing packets are written with the
// buffer's writers; incoming ones are read with its readers after
// parseHeader().
class CPacket : public MessageBuffer {
public:
    // An empty packet without storage.
    CPacket();
    // A packet for writing: body storage of `capacity` bytes, channelId 1.
    explicit CPacket(int capacity);
    // A received packet over a copy of `n` payload bytes (header not parsed).
    CPacket(const char* bytes, int n);
    ~CPacket() override;

    // Once per packet: reads channelId (1 byte), commandId (2 bytes, signed)
    // and resultCode (1 byte) from the start of the payload, leaving the
    // position at the first body byte. Later calls do nothing. A payload
    // shorter than those 4 bytes reports the bounds failure and leaves the
    // fields 0.
    void parseHeader();
    // The body bytes, owned by the packet.
    const char* getData() const { return MessageBuffer::getData(); }
    // The number of body bytes written (the position).
    int getSize() const { return getPosition(); }
    // Does nothing: the body is already in wire form.
    void pack() {}

    bool headerParsed = false;
    int16_t commandId = 0;
    int32_t channelId = 0;
    uint8_t resultCode = 0;
};
