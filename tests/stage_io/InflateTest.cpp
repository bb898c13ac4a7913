/*
 * Tests inflateBounded on streams that zlib itself packs in zlib and gzip form. The same sample
 * bytes go through a packing helper, then through the function, and must come back unchanged;
 * other tests shrink the limit, cut the stream or damage it. Whatever the reason for a failure,
 * the output must be empty, and its capacity is checked so that memory use stays within the limit
 * too.
 */
#include "io/Inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "IoTestSupport.h"

namespace stage {
namespace {

using testing::LogCapture;

std::vector<uint8_t> sampleBytes(size_t size) {
    std::vector<uint8_t> bytes(size);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Half text-like, half noise, so the stream has both matches and literals.
    for (size_t i = 0; i < size; ++i) bytes[i] = i % 2 ? static_cast<uint8_t>('a' + i % 7) : random() & 0xff;
    return bytes;
}

std::vector<uint8_t> zlibOf(const std::vector<uint8_t>& bytes) {
    // Starts as the worst-case size for the buffer; compress then overwrites it with the real
    // length.
    uLongf length = compressBound(bytes.size());
    std::vector<uint8_t> packed(length);
    EXPECT_EQ(compress(packed.data(), &length, bytes.data(), bytes.size()), Z_OK);
    packed.resize(length);
    return packed;
}

std::vector<uint8_t> gzipOf(const std::vector<uint8_t>& bytes) {
    z_stream stream{};
    // Window bits of 15 plus 16 tell zlib to write a gzip header and trailer instead of its own.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<uint8_t> packed(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    // All input is given at once, so the buffer must hold the whole stream for one call to reach
    // the end.
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

TEST(InflateTest, ZlibAndGzipRoundTrip) {
    // Covers empty input, the sizes around 4096 and one much larger stream.
    for (size_t size : {size_t(0), size_t(1), size_t(4095), size_t(4096), size_t(4097), size_t(300000)}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bytes = sampleBytes(size);
        std::vector<uint8_t> out = {1, 2};
        // The temporary vectors live until the statement ends, so the pointer stays valid during
        // the call; packing the same bytes twice gives the same size.
        ASSERT_TRUE(inflateBounded(zlibOf(bytes).data(), zlibOf(bytes).size(), size + 100, out));
        EXPECT_EQ(out, bytes);
        std::vector<uint8_t> gzip = gzipOf(bytes);
        ASSERT_TRUE(inflateBounded(gzip.data(), gzip.size(), size + 100, out));
        EXPECT_EQ(out, bytes);
    }
}

TEST(InflateTest, OutputIsBoundedByTheLimit) {
    for (size_t size : {size_t(0), size_t(1), size_t(5000), size_t(65536)}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bytes = sampleBytes(size);
        for (const std::vector<uint8_t>& packed : {zlibOf(bytes), gzipOf(bytes)}) {
            std::vector<uint8_t> out;
            EXPECT_TRUE(inflateBounded(packed.data(), packed.size(), size, out));  // exactly at the limit
            EXPECT_EQ(out, bytes);
            // Nothing is smaller than a zero limit, and size - 1 would wrap to a huge value.
            if (size == 0) continue;
            LogCapture log;
            std::vector<uint8_t> small;
            EXPECT_FALSE(inflateBounded(packed.data(), packed.size(), size - 1, small));  // one over
            EXPECT_TRUE(small.empty());
            EXPECT_LE(small.capacity(), size - 1);
            EXPECT_EQ(log.lines().size(), 1u);
        }
    }

    // A small stream that inflates to 64 MB stops at the limit without growing past it.
    std::vector<uint8_t> zeros(64 << 20, 0);
    std::vector<uint8_t> bomb = zlibOf(zeros);
    // Confirms that the input is tiny, so only its output can break the limit.
    ASSERT_LT(bomb.size(), 100000u);
    LogCapture log;
    std::vector<uint8_t> out;
    // The limit of 1 << 20 is one 64th of the real output.
    EXPECT_FALSE(inflateBounded(bomb.data(), bomb.size(), 1 << 20, out));
    EXPECT_TRUE(out.empty());
    EXPECT_LE(out.capacity(), size_t(1) << 20);
}

TEST(InflateTest, TruncatedOrDamagedInputFailsEmpty) {
    std::vector<uint8_t> bytes = sampleBytes(3000);
    LogCapture log;
    for (const std::vector<uint8_t>& packed : {zlibOf(bytes), gzipOf(bytes)}) {
        // Every proper prefix is a truncated stream.
        for (size_t cut = 0; cut < packed.size(); ++cut) {
            // A cut of 0 passes no input at all, which must also fail and clear the old byte.
            std::vector<uint8_t> out = {1};
            EXPECT_FALSE(inflateBounded(packed.data(), cut, 1 << 20, out)) << "cut at " << cut;
            EXPECT_TRUE(out.empty());
        }
        // A flipped byte in the body or the checksum.
        for (size_t at : {packed.size() / 2, packed.size() - 1}) {
            std::vector<uint8_t> damaged = packed;
            // XOR with a nonzero value always changes the byte. The last byte belongs to the
            // checksum in a zlib stream and to the stored length in a gzip one.
            damaged[at] ^= 0x55;
            std::vector<uint8_t> out;
            EXPECT_FALSE(inflateBounded(damaged.data(), damaged.size(), 1 << 20, out)) << "flip at " << at;
            EXPECT_TRUE(out.empty());
        }
    }
    const uint8_t notCompressed[] = "plain text, not a stream";
    std::vector<uint8_t> out;
    EXPECT_FALSE(inflateBounded(notCompressed, sizeof notCompressed, 1000, out));
    // A null pointer with a nonzero length must be refused, not read.
    EXPECT_FALSE(inflateBounded(nullptr, 10, 1000, out));

    // Bytes after the end of the stream are left alone.
    std::vector<uint8_t> trailing = zlibOf(bytes);
    trailing.insert(trailing.end(), {'x', 'y'});
    EXPECT_TRUE(inflateBounded(trailing.data(), trailing.size(), 1 << 20, out));
    EXPECT_EQ(out, bytes);
}

}  // namespace
}  // namespace stage
