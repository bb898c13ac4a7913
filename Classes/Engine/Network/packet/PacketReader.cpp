#include "Network/packet/PacketReader.h"

#include <cstring>

#include "base/Log.h"

size_t PacketReader::room() const { return broken ? 0 : kMaxBufferedBytes - buffered(); }

bool PacketReader::append(const char* data, size_t size) {
    if (size > room()) return false;
    if (size == 0) return true;
    // What was consumed goes once per append, not once per packet: the
    // stream is consumed in linear time however small its frames.
    if (start > 0) {
        bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(start));
        start = 0;
    }
    bytes.insert(bytes.end(), data, data + size);
    return true;
}

void PacketReader::beginStep() {
    framesThisStep = 0;
    payloadThisStep = 0;
}

bool PacketReader::budgetSpent() const {
    return framesThisStep >= kMaxFramesPerStep || payloadThisStep >= kMaxPayloadBytesPerStep;
}

CPacket* PacketReader::next() {
    if (broken || budgetSpent()) return nullptr;
    const int available = static_cast<int>(buffered());
    const char* at = bytes.data() + start;
    const int size = PacketFactory::getValidSize(at, available);
    if (size == PacketFactory::kNeedMoreBytes || size > available) return nullptr;
    CPacket* packet = size > 0 ? PacketFactory::analyzeData(at, size) : nullptr;
    if (!packet) {
        broken = true;
        stage::logAt(stage::LogLevel::kWarning, "PacketReader: invalid frame; the stream cannot be followed");
        std::vector<char>().swap(bytes);
        start = 0;
        return nullptr;
    }
    start += static_cast<size_t>(size);
    ++framesThisStep;
    payloadThisStep += packet->getLength();
    return packet;
}
