#include "Network/packet/CPacket.h"

CPacket::CPacket() = default;

CPacket::CPacket(int capacity) : MessageBuffer(capacity), channelId(1) {}

CPacket::CPacket(const char* bytes, int n) : MessageBuffer(bytes, n) {}

CPacket::~CPacket() = default;

void CPacket::parseHeader() {
    if (headerParsed) return;
    headerParsed = true;
    // Checked up front so that a short payload leaves every field 0 rather
    // than half-read.
    if (length - position < 4) {
        canRead(4, "parseHeader");
        return;
    }
    channelId = getByte();
    commandId = getShort();
    resultCode = static_cast<uint8_t>(getByte());
}
