#include "Network/packet/PacketReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "support/LogLines.h"

namespace {

// One frame around channel 1, `command`, result 0 and `body`; compressed when asked.
std::string frameOf(short command, const std::string& body, bool compress = false) {
    std::string payload;
    payload.push_back(1);
    payload.push_back(static_cast<char>(command >> 8));
    payload.push_back(static_cast<char>(command));
    payload.push_back(0);
    payload += body;
    if (compress) {
        uLongf packed = compressBound(static_cast<uLong>(payload.size()));
        std::string deflated(packed, '\0');
        compress2(reinterpret_cast<Bytef*>(deflated.data()), &packed, reinterpret_cast<const Bytef*>(payload.data()),
                  static_cast<uLong>(payload.size()), 9);
        deflated.resize(packed);
        payload.swap(deflated);
    }
    const bool big = payload.size() > 32767;
    std::string frame(1, static_cast<char>(PacketFactory::genHeader(big, compress)));
    const int length = static_cast<int>(payload.size());
    for (int shift = big ? 24 : 8; shift >= 0; shift -= 8) frame.push_back(static_cast<char>(length >> shift));
    return frame + payload;
}

// Every packet the reader gives in one step, by command.
std::vector<short> step(PacketReader& reader) {
    std::vector<short> commands;
    reader.beginStep();
    while (std::unique_ptr<CPacket> packet{reader.next()}) commands.push_back(packet->commandId);
    return commands;
}

TEST(PacketReaderTest, FramesCutAnywhereComeOutWholeAndInOrder) {
    const std::string stream = frameOf(10, "levels") + frameOf(11, std::string(40000, 'p')) +
                               frameOf(12, std::string(5000, 'r'), true) + frameOf(13, "");
    for (size_t piece : {size_t(1), size_t(3), size_t(97), stream.size()}) {
        SCOPED_TRACE(piece);
        PacketReader reader;
        std::vector<short> seen;
        for (size_t at = 0; at < stream.size(); at += piece) {
            ASSERT_TRUE(reader.append(stream.data() + at, std::min(piece, stream.size() - at)));
            for (short command : step(reader)) seen.push_back(command);
        }
        EXPECT_EQ(seen, (std::vector<short>{10, 11, 12, 13}));
        EXPECT_EQ(reader.buffered(), 0u);
        EXPECT_FALSE(reader.failed());
    }
}

// A frame that cannot be followed breaks the stream for good: nothing after
// it is read, nothing more is taken, and what was held is let go.
TEST(PacketReaderTest, AnInvalidFrameBreaksTheStreamAndTakesNoMore) {
    const std::string overLong = std::string("\x98\x7f\xff\xff\xff", 5);  // four-byte length past the limit
    std::string badDeflate = frameOf(12, "", false);
    badDeflate[0] = static_cast<char>(PacketFactory::genHeader(false, true));  // "compressed", but is not
    std::string negative = frameOf(10, "x");
    negative[1] = static_cast<char>(0xff);
    const struct {
        const char* what;
        std::string bad;
    } cases[] = {{"length over the limit", overLong},
                 {"payload that does not inflate", badDeflate},
                 {"negative length", negative}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogLines log(stage::LogLevel::kWarning);
        PacketReader reader;
        const std::string stream = frameOf(10, "first") + c.bad + frameOf(11, "after") + std::string(64 << 10, 'z');
        ASSERT_TRUE(reader.append(stream.data(), stream.size()));
        EXPECT_EQ(step(reader), std::vector<short>{10});
        EXPECT_TRUE(reader.failed());
        EXPECT_EQ(reader.room(), 0u);
        EXPECT_EQ(reader.buffered(), 0u);
        EXPECT_FALSE(reader.append("x", 1));
        EXPECT_TRUE(step(reader).empty());
        EXPECT_EQ(log.count("invalid frame"), 1);
    }
}

// However the peer shapes its stream, one step does bounded work and the
// reader holds bounded memory; what is left comes on later steps.
TEST(PacketReaderTest, EachStepAndTheBufferAreBounded) {
    PacketReader reader;
    std::string tiny;  // 3 MB of 7-byte frames
    const std::string one = frameOf(7, "");
    while (tiny.size() < (3u << 20)) tiny += one;
    const size_t frames = tiny.size() / one.size();
    ASSERT_TRUE(reader.append(tiny.data(), tiny.size()));
    EXPECT_EQ(step(reader).size(), size_t(PacketReader::kMaxFramesPerStep));
    size_t total = PacketReader::kMaxFramesPerStep, steps = 1;
    for (std::vector<short> got; !(got = step(reader)).empty(); ++steps) total += got.size();
    EXPECT_EQ(total, frames);
    EXPECT_EQ(steps, (frames + PacketReader::kMaxFramesPerStep - 1) / PacketReader::kMaxFramesPerStep);

    // Small frames that inflate to the largest payload: one per step.
    const std::string bomb = frameOf(9, std::string(PacketFactory::kMaxPayloadSize - 4, '\0'), true);
    ASSERT_LT(bomb.size(), 8u << 10);
    std::string bombs;
    for (int i = 0; i < 4; ++i) bombs += bomb;
    ASSERT_TRUE(reader.append(bombs.data(), bombs.size()));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(step(reader).size(), 1u) << i;
    EXPECT_TRUE(step(reader).empty());

    // The buffer takes no more than its room, whatever is offered.
    const std::string flood(PacketReader::kMaxBufferedBytes + 1, '\x90');
    EXPECT_EQ(reader.room(), PacketReader::kMaxBufferedBytes);
    EXPECT_FALSE(reader.append(flood.data(), flood.size()));
    EXPECT_TRUE(reader.append(flood.data(), reader.room()));
    EXPECT_EQ(reader.room(), 0u);
}

}  // namespace
