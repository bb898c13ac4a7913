/*
 * Checks how PacketFactory builds frames and takes them apart. A frame is one flag byte, a length
 * of two or four bytes with the high byte first, and a payload that may be a zlib stream.
 * getValidSize works out the full frame size from the first bytes, packPacket turns a CPacket into
 * a frame, and analyzeData turns a frame into a CPacket with its header parsed. The helpers build
 * frames by hand, so decoding is also tested on forms that packPacket is not asked for here. Bad
 * frames must give null and a log line.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Network/packet/PacketFactory.h"
#include "support/LogLines.h"

using Bytes = std::vector<uint8_t>;

namespace {

const char* chars(const Bytes& bytes) { return reinterpret_cast<const char*>(bytes.data()); }
int sizeOf(const Bytes& bytes) { return static_cast<int>(bytes.size()); }

// A frame around `payload` with the given flags, as a server sends it.
Bytes frameOf(const Bytes& payload, bool bigLength, bool compressed) {
    // The length field counts the payload as sent, so for a compressed frame the caller passes the
    // zlib stream and not the original data. Nothing here checks that the length fits the short
    // form.
    Bytes frame = {PacketFactory::genHeader(bigLength, compressed)};
    const uint32_t n = static_cast<uint32_t>(payload.size());
    if (bigLength) {
        // High byte first: a length of 7 becomes 0 0 0 7, or 0 7 in the short form. The cast keeps
        // the low eight bits of each shifted value.
        for (int shift : {24, 16, 8, 0}) frame.push_back(static_cast<uint8_t>(n >> shift));
    } else {
        frame.push_back(static_cast<uint8_t>(n >> 8));
        frame.push_back(static_cast<uint8_t>(n));
    }
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

Bytes zlibCompress(const Bytes& data) {
    // compressBound gives the worst case for this input. compress then overwrites size with the
    // real length, and the resize drops the unused tail.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, data.data(), static_cast<uLong>(data.size())), Z_OK);
    out.resize(size);
    return out;
}

// channelId 3, commandId -300, resultCode 7, then the body.
Bytes incomingPayload(const Bytes& body) {
    // The command -300 is 65536 - 300 = 65236 as 16 bits, which is 0xFED4.
    Bytes payload = {3, 0xFE, 0xD4, 7};
    payload.insert(payload.end(), body.begin(), body.end());
    return payload;
}

// Reads from the current position to the end, so it uses the packet up: a second call gives an
// empty result. After analyzeData the position is already past the header.
Bytes bodyOf(CPacket& packet) {
    Bytes body;
    while (packet.getPosition() < packet.getLength()) body.push_back(static_cast<uint8_t>(packet.getByte()));
    return body;
}

using PacketPtr = std::unique_ptr<CPacket>;

}  // namespace

TEST(PacketFactory, HeaderBits) {
    // Both flags off gives 0x90. The long length adds 0x08 (bit 3) and compression adds 0x20 (bit
    // 5), so both together give 0xB8.
    EXPECT_EQ(PacketFactory::genHeader(false, false), 0x90);
    EXPECT_EQ(PacketFactory::genHeader(true, false), 0x98);
    EXPECT_EQ(PacketFactory::genHeader(false, true), 0xB0);
    EXPECT_EQ(PacketFactory::genHeader(true, true), 0xB8);
    // Bits count from the lowest: 0 and 7 make 0x01 + 0x80 = 0x81. Clearing bit 0 must leave bit 7
    // alone.
    unsigned char byte = 0;
    PacketFactory::setBit(byte, 0, true);
    PacketFactory::setBit(byte, 7, true);
    EXPECT_EQ(byte, 0x81);
    PacketFactory::setBit(byte, 0, false);
    PacketFactory::setBit(byte, 8, true);  // outside the byte: ignored
    PacketFactory::setBit(byte, -1, true);
    EXPECT_EQ(byte, 0x80);
    EXPECT_TRUE(PacketFactory::getBit(byte, 7));
    EXPECT_FALSE(PacketFactory::getBit(byte, 6));
    // An index past the byte reads as false, matching setBit, which ignores one.
    EXPECT_FALSE(PacketFactory::getBit(byte, 31));
}

TEST(PacketFactory, RawFieldHelpers) {
    char out[6] = {};
    // The put helpers take the index by reference and move it on, 4 for the int and 2 for the
    // short. The get helpers are given an offset instead.
    int at = 0;
    PacketFactory::putIntAt(out, at, -2);
    PacketFactory::putShortAt(out, at, static_cast<short>(-300));
    EXPECT_EQ(at, 6);
    EXPECT_EQ(Bytes(out, out + 6), (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0xFE, 0xD4}));
    EXPECT_EQ(PacketFactory::getIntAt(out, 0), -2);
    EXPECT_EQ(PacketFactory::getShortAt(out, 4), -300);
}

TEST(PacketFactory, WorkedExampleFrame) {
    CPacket packet(16);
    packet.commandId = 1000;
    packet.putInt(7);
    int frameSize = -1;
    // packPacket hands over an array that the caller owns, hence the unique_ptr of char[].
    std::unique_ptr<char[]> frame(PacketFactory::packPacket(&packet, frameSize));
    ASSERT_NE(frame, nullptr);
    // One flag byte, two length bytes, one channel byte, two command bytes and a four-byte body.
    // The length field says 7 because it leaves out itself and the flag byte. Command 1000 is
    // 0x03E8.
    ASSERT_EQ(frameSize, 10);
    EXPECT_EQ(Bytes(frame.get(), frame.get() + frameSize), (Bytes{0x90, 0x00, 0x07, 0x01, 0x03, 0xE8, 0, 0, 0, 7}));
    // Three bytes are enough for the answer, so a receiver can learn the full size before the
    // payload has arrived.
    EXPECT_EQ(PacketFactory::getValidSize(frame.get(), 3), 10);

    // Read back as a received frame, the body's first byte is the result code.
    PacketPtr back(PacketFactory::analyzeData(frame.get(), frameSize));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->headerParsed);
    EXPECT_EQ(back->channelId, 1);
    EXPECT_EQ(back->commandId, 1000);
    EXPECT_EQ(back->resultCode, 0);
    EXPECT_EQ(bodyOf(*back), (Bytes{0, 0, 7}));

    // A null packet gives no frame and also resets the size, which still held 10 from the call
    // above.
    EXPECT_EQ(PacketFactory::packPacket(nullptr, frameSize), nullptr);
    EXPECT_EQ(frameSize, 0);
}

TEST(PacketFactory, ValidSizeOnPrefixes) {
    // -1 means the bytes given do not yet hold the whole length field; kInvalidFrame means the
    // length is there but is negative or over the limit. Otherwise the answer is the length plus 3
    // for the short form or plus 5 for the long one: 32767 + 3 = 32770 and 65536 + 5 = 65541. The
    // limit is 0x400000 bytes of payload. A length of 0x7FFFFFFF has to be refused before 5 is
    // added, as the sum would not fit an int.
    const struct {
        const char* name;
        Bytes bytes;
        int expected;
    } cases[] = {
        {"nothing", {}, -1},
        {"header only", {0x90}, -1},
        {"half a short length", {0x90, 0x00}, -1},
        {"short length", {0x90, 0x00, 0x07}, 10},
        {"short length, more bytes", {0x90, 0x00, 0x07, 1, 2, 3}, 10},
        {"zero length", {0x90, 0x00, 0x00}, 3},
        {"largest short length", {0x90, 0x7F, 0xFF}, 32770},
        {"compressed flag", {0xB0, 0x00, 0x05}, 8},
        {"big form, header only", {0x98}, -1},
        {"big form, four bytes", {0x98, 0x00, 0x00, 0x00}, -1},
        {"big form", {0x98, 0x00, 0x00, 0x00, 0x07}, 12},
        {"big form past 32767", {0x98, 0x00, 0x01, 0x00, 0x00}, 65541},
        {"big form at the limit", {0x98, 0x00, 0x40, 0x00, 0x00}, PacketFactory::kMaxPayloadSize + 5},
        {"negative short length", {0x90, 0xFF, 0xFE}, PacketFactory::kInvalidFrame},
        {"negative big length", {0x98, 0x80, 0x00, 0x00, 0x00}, PacketFactory::kInvalidFrame},
        {"big length over the limit", {0x98, 0x00, 0x40, 0x00, 0x01}, PacketFactory::kInvalidFrame},
        {"big length near 2^31 (no overflow)", {0x98, 0x7F, 0xFF, 0xFF, 0xFF}, PacketFactory::kInvalidFrame},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PacketFactory::getValidSize(chars(c.bytes), sizeOf(c.bytes)), c.expected) << c.name;
    }
    EXPECT_EQ(PacketFactory::getValidSize(nullptr, 10), -1);
}

TEST(PacketFactory, OutgoingBodyBoundaryAt32767BytesOfPayload) {
    // Channel and command take 3 bytes of the payload, so the largest body is 32767 - 3 = 32764
    // bytes. One byte less is tried as well, to see both sides of the edge.
    for (int body : {PacketFactory::kMaxOutgoingBody - 1, PacketFactory::kMaxOutgoingBody}) {
        CPacket packet(body);
        packet.channelId = 2;
        packet.commandId = -1;
        for (int i = 0; i < body; ++i) packet.putByte(i);
        int frameSize = 0;
        std::unique_ptr<char[]> frame(PacketFactory::packPacket(&packet, frameSize));
        ASSERT_NE(frame, nullptr) << body;
        ASSERT_EQ(frameSize, body + 6);
        // getShortAt reads the length as signed; at the edge it gives 32767, the highest value
        // that stays positive.
        EXPECT_EQ(PacketFactory::getShortAt(frame.get(), 1), body + 3);
        EXPECT_EQ(PacketFactory::getValidSize(frame.get(), 3), frameSize);
        PacketPtr back(PacketFactory::analyzeData(frame.get(), frameSize));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->channelId, 2);
        EXPECT_EQ(back->commandId, -1);
        EXPECT_EQ(back->getLength(), body + 3);
    }
    // One byte more would wrap the signed length: refused, not sent corrupt.
    LogLines log(stage::LogLevel::kWarning);
    // The payload would now be 32768, or 0x8000, which a receiver would read as -32768.
    CPacket packet(PacketFactory::kMaxOutgoingBody + 1);
    for (int i = 0; i <= PacketFactory::kMaxOutgoingBody; ++i) packet.putByte(i);
    int frameSize = -1;
    EXPECT_EQ(PacketFactory::packPacket(&packet, frameSize), nullptr);
    EXPECT_EQ(frameSize, 0);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(PacketFactory, CompressedFramesDecodeLikeUncompressedOnes) {
    Bytes small;
    for (int i = 0; i < 40; ++i) small.push_back(static_cast<uint8_t>(i * 7));
    Bytes large;  // past the 20480-byte first guess, past the short length
    // A varied but computed pattern, so misplaced or repeated blocks show up while the data still
    // shrinks under zlib.
    for (int i = 0; i < 100000; ++i) large.push_back(static_cast<uint8_t>((i * 31) ^ (i >> 5)));
    for (const Bytes* body : {&small, &large}) {
        const Bytes payload = incomingPayload(*body);
        // This concerns the plain frame: the large payload is 100004 bytes and cannot use the
        // short length.
        const bool big = payload.size() > 32767;
        const Bytes plain = frameOf(payload, big, false);
        PacketPtr expected(PacketFactory::analyzeData(chars(plain), sizeOf(plain)));
        ASSERT_NE(expected, nullptr);
        // The flag describes the compressed size, so the large payload is sent in the short form
        // too. The ASSERT on getValidSize stops the test if the stream should ever outgrow 32767
        // bytes.
        for (bool bigLength : {false, true}) {
            const Bytes packed = frameOf(zlibCompress(payload), bigLength, true);
            ASSERT_EQ(PacketFactory::getValidSize(chars(packed), sizeOf(packed)), sizeOf(packed));
            PacketPtr got(PacketFactory::analyzeData(chars(packed), sizeOf(packed)));
            ASSERT_NE(got, nullptr) << body->size();
            EXPECT_EQ(got->channelId, 3);
            EXPECT_EQ(got->commandId, -300);
            EXPECT_EQ(got->resultCode, 7);
            EXPECT_EQ(got->getLength(), expected->getLength());
            EXPECT_EQ(bodyOf(*got), *body);
        }
        EXPECT_EQ(bodyOf(*expected), *body);
    }
}

TEST(PacketFactory, InvalidFramesAnswerNull) {
    const Bytes payload = incomingPayload({1, 2, 3});
    const Bytes deflated = zlibCompress(payload);
    // A zlib stream ends in a four-byte checksum, so losing three bytes means inflation never
    // reaches its end.
    Bytes truncated = frameOf(Bytes(deflated.begin(), deflated.end() - 3), false, true);
    Bytes damaged = frameOf(deflated, false, true);
    // The frame header takes three bytes and the zlib header two, so index 5 is the first byte of
    // the deflate data itself.
    damaged[5] ^= 0xFF;
    // One byte more than the limit once inflated, though the length in the frame is small and
    // legal. The refusal has to come from the inflated size.
    const Bytes bomb = frameOf(zlibCompress(Bytes(PacketFactory::kMaxPayloadSize + 1, 0)), false, true);
    const struct {
        const char* name;
        Bytes frame;
    } cases[] = {
        {"empty", {}},
        {"no length field", {0x90, 0x00}},
        {"negative short length", {0x90, 0xFF, 0xFF, 1, 2, 3, 4}},
        {"negative big length", {0x98, 0xFF, 0xFF, 0xFF, 0xFC, 1, 2, 3, 4}},
        {"big length over the limit", {0x98, 0x7F, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}},
        {"shorter than its length", {0x90, 0x00, 0x09, 1, 2, 3, 4}},
        {"payload without a packet header", {0x90, 0x00, 0x03, 1, 2, 3}},
        {"not a zlib stream", frameOf({1, 2, 3, 4, 5, 6}, false, true)},
        {"truncated zlib stream", truncated},
        {"damaged zlib stream", damaged},
        {"inflates past the limit", bomb},
        {"inflates to less than a header", frameOf(zlibCompress({1, 2}), false, true)},
    };
    for (const auto& c : cases) {
        LogLines log(stage::LogLevel::kWarning);
        PacketPtr packet(PacketFactory::analyzeData(chars(c.frame), sizeOf(c.frame)));
        EXPECT_EQ(packet, nullptr) << c.name;
        // At least one line and not exactly one, so the number of messages per failure is left
        // open.
        EXPECT_GE(log.lines.size(), 1u) << c.name;
    }
    EXPECT_LT(bomb.size(), 8000u) << "a small frame that claims megabytes";
}

TEST(PacketFactory, PayloadExactlyAtTheLimitInflates) {
    Bytes payload = incomingPayload({});
    // The resize counts the four header bytes too, so the limit covers the whole inflated payload
    // and not just the body. One byte more is refused in the test above.
    payload.resize(PacketFactory::kMaxPayloadSize, 0x11);
    const Bytes frame = frameOf(zlibCompress(payload), true, true);
    PacketPtr packet(PacketFactory::analyzeData(chars(frame), sizeOf(frame)));
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->getLength(), PacketFactory::kMaxPayloadSize);
    EXPECT_EQ(packet->commandId, -300);
}
