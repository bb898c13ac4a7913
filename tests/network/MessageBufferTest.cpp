/*
 * Pins the byte format of the message buffer, its behaviour at the limits, and the packet header
 * read from the same kind of bytes. Numbers travel with the high byte first, and strings and
 * counted arrays carry a two-byte count in front. One table writes values, compares the bytes and
 * reads them back through a second buffer; two more drive calls past the end and check that the
 * position hasn't moved and that one warning was logged. Arrays handed out by the getters belong
 * to the caller, who frees them with delete[].
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Network/packet/CPacket.h"
#include "Network/packet/MessageBuffer.h"
#include "support/EngineGuard.h"
#include "support/LogLines.h"

using Bytes = std::vector<uint8_t>;

namespace {

// The position counts the bytes written so far, so the unused rest of the capacity is left out.
Bytes bytesOf(const MessageBuffer& buffer) {
    const auto* data = reinterpret_cast<const uint8_t*>(buffer.getData());
    return Bytes(data, data + buffer.getPosition());
}

// The caller owns the buffer and must delete it. Passing a pointer and a size makes a buffer
// filled for reading, while a size alone makes an empty one for writing.
MessageBuffer* reader(const Bytes& bytes) {
    return new MessageBuffer(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace

TEST(MessageBuffer, WritersGiveTheWireBytesAndReadersGiveThemBack) {
    struct Case {
        const char* name;
        std::function<void(MessageBuffer&)> write;
        Bytes wire;
        std::function<void(MessageBuffer&)> read;  // checks the values read back
    };
    // Values wider than their field lose the high bits: 0x1FF goes out as 0xFF and 0x12345 as
    // 0x23, 0x45. Bytes come back unsigned, so -128 returns as 128. The short 0xFFFE is -2 through
    // getShort and 65534 through getUnsignedShort.
    const Case cases[] = {
        {"putByte low 8 bits",
         [](MessageBuffer& b) { b.putByte(0x1FF); },
         {0xFF},
         [](MessageBuffer& b) { EXPECT_EQ(b.getByte(), 255); }},
        {"putByte negative",
         [](MessageBuffer& b) { b.putByte(-128); },
         {0x80},
         [](MessageBuffer& b) { EXPECT_EQ(b.getByte(), 128); }},
        {"putShort -2",
         [](MessageBuffer& b) { b.putShort(-2); },
         {0xFF, 0xFE},
         [](MessageBuffer& b) { EXPECT_EQ(b.getShort(), -2); }},
        {"getUnsignedShort",
         [](MessageBuffer& b) { b.putShort(-2); },
         {0xFF, 0xFE},
         [](MessageBuffer& b) { EXPECT_EQ(b.getUnsignedShort(), 65534); }},
        {"putShort low 16 bits",
         [](MessageBuffer& b) { b.putShort(0x12345); },
         {0x23, 0x45},
         [](MessageBuffer& b) { EXPECT_EQ(b.getShort(), 0x2345); }},
        {"putInt",
         [](MessageBuffer& b) { b.putInt(0x01020304); },
         {1, 2, 3, 4},
         [](MessageBuffer& b) { EXPECT_EQ(b.getInt(), 0x01020304); }},
        {"putInt negative",
         [](MessageBuffer& b) { b.putInt(INT32_MIN); },
         {0x80, 0, 0, 0},
         [](MessageBuffer& b) { EXPECT_EQ(b.getInt(), INT32_MIN); }},
        {"putLong 1.0",
         [](MessageBuffer& b) { b.putLong(1.0); },
         {0x3F, 0xF0, 0, 0, 0, 0, 0, 0},
         [](MessageBuffer& b) { EXPECT_EQ(b.getLong(), INT64_C(0x3FF0000000000000)); }},
        {"putLong -2.5 via getDouble",
         [](MessageBuffer& b) { b.putLong(-2.5); },
         {0xC0, 0x04, 0, 0, 0, 0, 0, 0},
         [](MessageBuffer& b) { EXPECT_EQ(b.getDouble(), -2.5); }},
        {"putBytes",
         [](MessageBuffer& b) { b.putBytes("ab", 2); },
         {'a', 'b'},
         [](MessageBuffer& b) {
             char* got = b.getBytes(2);
             // Stops the case before a null pointer reaches std::string.
             ASSERT_NE(got, nullptr);
             EXPECT_EQ(std::string(got, 2), "ab");
             delete[] got;
         }},
        {"putByteArray",
         [](MessageBuffer& b) { b.putByteArray("ab", 2); },
         {0, 2, 'a', 'b'},
         [](MessageBuffer& b) {
             // The start value of -1 can't be a real count, so the 2 below must come from the
             // call.
             int n = -1;
             char* got = b.getCharArray(n);
             ASSERT_EQ(n, 2);
             EXPECT_EQ(std::string(got, 2), "ab");
             delete[] got;
         }},
        {"putString empty",
         [](MessageBuffer& b) { b.putString(""); },
         {0, 0},
         [](MessageBuffer& b) { EXPECT_EQ(b.getString(), ""); }},
        {"putString utf-8",
         [](MessageBuffer& b) { b.putString("h\xC3\xA9"); },
         {0, 3, 'h', 0xC3, 0xA9},
         [](MessageBuffer& b) { EXPECT_EQ(b.getString(), "h\xC3\xA9"); }},
        {"counted bytes",
         [](MessageBuffer& b) { b.putByteArray("xyz", 3); },
         {0, 3, 'x', 'y', 'z'},
         [](MessageBuffer& b) {
             int count = -1;
             // With a pointer, getBytes reads the count from the wire and reports it; with a
             // number, as in the "putBytes" case, it takes that many bytes and expects no count.
             char* got = b.getBytes(&count);
             ASSERT_EQ(count, 3);
             EXPECT_EQ(std::string(got, 3), "xyz");
             delete[] got;
         }},
        {"bools true only for 1",
         [](MessageBuffer& b) {
             // The list is built by hand: a two-byte count, then one byte for each element. The 2
             // is there to show that a non-zero byte other than 1 reads as false.
             b.putShort(4);
             for (int v : {1, 2, 0, 1}) b.putByte(v);
         },
         {0, 4, 1, 2, 0, 1},
         [](MessageBuffer& b) {
             int count = 0;
             bool* got = b.getBools(&count);
             ASSERT_EQ(count, 4);
             EXPECT_EQ(std::vector<bool>(got, got + 4), (std::vector<bool>{true, false, false, true}));
             delete[] got;
         }},
        {"longs",
         [](MessageBuffer& b) {
             b.putShort(2);
             // putLong takes a double and sends its IEEE 754 bits, eight bytes for each value, so
             // the wire holds 2 + 16 = 18 bytes. getLongs gives those bits back as integers, not
             // as the number 1.
             b.putLong(1.0);
             b.putLong(-0.0);
         },
         {0, 2, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0},
         [](MessageBuffer& b) {
             int count = 0;
             int64_t* got = b.getLongs(&count);
             ASSERT_EQ(count, 2);
             EXPECT_EQ(got[0], INT64_C(0x3FF0000000000000));
             // Negative zero has only the sign bit set. Comparing the bits catches a lost sign,
             // which comparing doubles would not, since -0.0 equals 0.0.
             EXPECT_EQ(static_cast<uint64_t>(got[1]), UINT64_C(0x8000000000000000));
             delete[] got;
         }},
        {"empty counted list",
         [](MessageBuffer& b) { b.putShort(0); },
         {0, 0},
         [](MessageBuffer& b) {
             int count = -1;
             bool* got = b.getBools(&count);
             // An empty list gives a non-null array with count 0, which sets it apart from a
             // failed read, which gives null. The array still has to be freed.
             EXPECT_NE(got, nullptr);
             EXPECT_EQ(count, 0);
             delete[] got;
         }},
    };
    for (const Case& c : cases) {
        MessageBuffer out(64);
        c.write(out);
        EXPECT_EQ(bytesOf(out), c.wire) << c.name;
        // The reader gets the expected bytes and not the writer's output, so a mistake made the
        // same way on both sides can't cancel out.
        MessageBuffer* in = reader(c.wire);
        c.read(*in);
        // A reader that stopped early or late would make the next field of a real message start at
        // the wrong byte.
        EXPECT_EQ(in->getPosition(), static_cast<int>(c.wire.size())) << c.name << ": reader consumed all";
        delete in;
    }
}

TEST(MessageBuffer, GetBoolIsTrueOnlyForOne) {
    // Only the second byte is 1; 2 and 0xFF are there to catch a plain test for non-zero.
    const Bytes wire = {2, 1, 0, 0xFF};
    MessageBuffer* in = reader(wire);
    EXPECT_FALSE(in->getBool());
    EXPECT_TRUE(in->getBool());
    EXPECT_FALSE(in->getBool());
    EXPECT_FALSE(in->getBool());
    delete in;
}

TEST(MessageBuffer, ReadBoundsFailuresReportAndConsumeNothing) {
    struct Case {
        const char* operation;
        Bytes wire;
        std::function<bool(MessageBuffer&)> read;  // true when the failure value came back
    };
    // Some inputs are one byte short of a fixed size; others carry a count that the rest can't
    // satisfy. {0, 5, 'a'} promises five bytes and holds one, {0x80, 0x00} is a count of -32768,
    // and {0x7F, 0xFF} asks for 32767 longs, or 262136 bytes, with none there.
    const Case cases[] = {
        {"getByte", {}, [](MessageBuffer& b) { return b.getByte() == 0; }},
        {"getBool", {}, [](MessageBuffer& b) { return !b.getBool(); }},
        {"getShort", {0x12}, [](MessageBuffer& b) { return b.getShort() == 0; }},
        {"getUnsignedShort", {0x12}, [](MessageBuffer& b) { return b.getUnsignedShort() == 0; }},
        {"getInt", {1, 2, 3}, [](MessageBuffer& b) { return b.getInt() == 0; }},
        {"getLong", {1, 2, 3, 4, 5, 6, 7}, [](MessageBuffer& b) { return b.getLong() == 0; }},
        {"getDouble", {1, 2, 3, 4, 5, 6, 7}, [](MessageBuffer& b) { return b.getDouble() == 0.0; }},
        {"getBytes", {1, 2}, [](MessageBuffer& b) { return b.getBytes(3) == nullptr; }},
        {"getBytes", {1, 2}, [](MessageBuffer& b) { return b.getBytes(-1) == nullptr; }},
        {"getCharArray",
         {0, 5, 'a'},
         [](MessageBuffer& b) {
             // Starts at a non-zero value to show that a failed read sets the count to 0 and
             // doesn't just leave it.
             int n = 9;
             return b.getCharArray(n) == nullptr && n == 0;
         }},
        {"getCharArray",
         {0},
         [](MessageBuffer& b) {
             int n = 9;
             return b.getCharArray(n) == nullptr && n == 0;
         }},
        {"getString", {0xFF, 0xFF, 'a'}, [](MessageBuffer& b) { return b.getString().empty(); }},
        {"getBytes", {0, 3, 'a'}, [](MessageBuffer& b) { return b.getBytes() == nullptr; }},
        {"getBytes", {0x80, 0x00}, [](MessageBuffer& b) { return b.getBytes() == nullptr; }},  // negative count
        {"getBools", {0, 2, 1}, [](MessageBuffer& b) { return b.getBools() == nullptr; }},
        {"getBools", {0xFF, 0xFF}, [](MessageBuffer& b) { return b.getBools() == nullptr; }},
        {"getLongs", {0, 1, 1, 2, 3, 4, 5, 6, 7}, [](MessageBuffer& b) { return b.getLongs() == nullptr; }},
        {"getLongs", {0x7F, 0xFF}, [](MessageBuffer& b) { return b.getLongs() == nullptr; }},
    };
    for (const Case& c : cases) {
        // The log and the expected assertion live for one turn of the loop, so the count of one
        // holds for each case by itself.
        LogLines log(stage::LogLevel::kWarning);
        apptest::ExpectAssertions refused(1);
        MessageBuffer* in = reader(c.wire);
        EXPECT_TRUE(c.read(*in)) << c.operation;
        // Zero also means that a count already read is given back: after {0, 3, 'a'} the buffer
        // stands before the count, not after it.
        EXPECT_EQ(in->getPosition(), 0) << c.operation;
        EXPECT_EQ(log.count("IndexOutOfBoundsException"), 1) << c.operation;
        // The commas on both sides keep getByte from matching getBytes. They also show that a
        // counted read reports its own name and not that of a smaller read inside it.
        EXPECT_EQ(log.count(std::string(", ") + c.operation + ","), 1) << c.operation << " named";
        delete in;
    }
    // A buffer without storage fails every read.
    LogLines log(stage::LogLevel::kWarning);
    apptest::ExpectAssertions refused(1);
    MessageBuffer none;
    EXPECT_EQ(none.getInt(), 0);
    EXPECT_EQ(log.count("IndexOutOfBoundsException"), 1);
}

TEST(MessageBuffer, WriteBoundsFailuresReportAndWriteNothing) {
    struct Case {
        const char* operation;
        int capacity;
        std::function<void(MessageBuffer&)> write;
    };
    // Each positive-length write is one byte too large for its buffer. The count is part of the
    // size: "a" needs 2 + 1 = 3 bytes and gets 2, and "abc" as an array needs 5 and gets 4.
    const Case cases[] = {
        {"putByte", 0, [](MessageBuffer& b) { b.putByte(1); }},
        {"putShort", 1, [](MessageBuffer& b) { b.putShort(1); }},
        {"putInt", 3, [](MessageBuffer& b) { b.putInt(1); }},
        {"putLong", 7, [](MessageBuffer& b) { b.putLong(1.0); }},
        {"putBytes", 2, [](MessageBuffer& b) { b.putBytes("abc", 3); }},
        {"putBytes", 2, [](MessageBuffer& b) { b.putBytes("abc", -1); }},
        {"putByteArray", 4, [](MessageBuffer& b) { b.putByteArray("abc", 3); }},  // prefix counts
        {"putString", 2, [](MessageBuffer& b) { b.putString("a"); }},
    };
    for (const Case& c : cases) {
        LogLines log(stage::LogLevel::kWarning);
        apptest::ExpectAssertions refused(1);
        MessageBuffer out(c.capacity);
        // Fills the storage with a known pattern so that a half-done write, such as a count
        // without its data, shows up below. A buffer of capacity 0 is skipped, as there is nothing
        // to fill.
        if (c.capacity > 0) std::memset(const_cast<char*>(out.getData()), 0x55, static_cast<size_t>(c.capacity));
        c.write(out);
        EXPECT_EQ(out.getPosition(), 0) << c.operation;
        EXPECT_EQ(log.count("IndexOutOfBoundsException"), 1) << c.operation;
        for (int i = 0; i < c.capacity; ++i) EXPECT_EQ(out.getData()[i], 0x55) << c.operation;
    }
    // Exactly full is fine; one more byte is not.
    LogLines log(stage::LogLevel::kWarning);
    MessageBuffer out(3);
    out.putShort(7);
    out.putByte(8);
    EXPECT_EQ(out.getPosition(), 3);
    apptest::ExpectAssertions refused(1);
    out.putByte(9);
    EXPECT_EQ(out.getPosition(), 3);
    EXPECT_EQ(log.count("IndexOutOfBoundsException"), 1);
}

TEST(MessageBuffer, ArrayTooLongForItsPrefixIsRefused) {
    LogLines log(stage::LogLevel::kWarning);
    const std::string big(70000, 'x');
    // The buffer has room for either array, so the refusal can only come from the two-byte count,
    // which ends at 65535. Cut to 16 bits, 65536 would go out as 0 and 70000 as 4464, and a reader
    // would take the rest for other fields.
    MessageBuffer out(80000);
    out.putString(big);
    out.putByteArray(big.data(), 65536);
    EXPECT_EQ(out.getPosition(), 0);
    EXPECT_EQ(log.lines.size(), 2u);
    out.putByteArray(big.data(), 65535);
    // The largest array allowed takes 65535 bytes plus 2 for its count.
    EXPECT_EQ(out.getPosition(), 65537);
}

TEST(MessageBuffer, ReloadTakesACopy) {
    std::string source = "\x01\x02";
    MessageBuffer buffer(source.data(), 2);
    EXPECT_EQ(buffer.getByte(), 1);
    source = "\x07\x08\x09";
    buffer.reload(source.data(), 3);
    // Changing the source after the reload shows that the buffer no longer looks at it: the first
    // byte read is still 7.
    source[0] = 0;
    // One byte had been read before the reload, so 0 here means that the reload rewinds.
    EXPECT_EQ(buffer.getPosition(), 0);
    EXPECT_EQ(buffer.getLength(), 3);
    EXPECT_EQ(buffer.getByte(), 7);
    buffer.reload(nullptr, 5);  // no bytes: an empty buffer
    EXPECT_EQ(buffer.getLength(), 0);
}

TEST(CPacket, HeaderIsParsedOnce) {
    // The header is four bytes: channel 0x05, command 0xFF 0xFE, which is -2 as a signed short,
    // and result 0x09. The 0x2A is the first byte of the body.
    const Bytes payload = {0x05, 0xFF, 0xFE, 0x09, 0x2A};
    CPacket packet(reinterpret_cast<const char*>(payload.data()), static_cast<int>(payload.size()));
    EXPECT_FALSE(packet.headerParsed);
    packet.parseHeader();
    EXPECT_TRUE(packet.headerParsed);
    EXPECT_EQ(packet.channelId, 5);
    EXPECT_EQ(packet.commandId, -2);
    EXPECT_EQ(packet.resultCode, 9);
    EXPECT_EQ(packet.getPosition(), 4);
    // A second call must not move the position, or it would take body bytes for a header.
    packet.parseHeader();
    EXPECT_EQ(packet.getPosition(), 4);
    EXPECT_EQ(packet.getByte(), 0x2A);

    LogLines log(stage::LogLevel::kWarning);
    apptest::ExpectAssertions refused(1);
    // There is a byte for the channel but not for the whole header. The channel stays 0 and not 1,
    // and the position stays 0, so the header is taken whole or not at all.
    CPacket shortPacket("\x01\x02", 2);
    shortPacket.parseHeader();
    EXPECT_EQ(shortPacket.channelId, 0);
    EXPECT_EQ(shortPacket.commandId, 0);
    EXPECT_EQ(shortPacket.getPosition(), 0);
    EXPECT_EQ(log.count("IndexOutOfBoundsException"), 1);

    CPacket outgoing(16);
    EXPECT_EQ(outgoing.channelId, 1);
    EXPECT_FALSE(outgoing.headerParsed);
    outgoing.putInt(3);
    // The size counts the four bytes put in, not the capacity of 16.
    EXPECT_EQ(outgoing.getSize(), 4);
}
