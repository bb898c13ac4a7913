// Inflate over arbitrary bytes with a small output limit: must never crash,
// read out of bounds or grow past the limit. The same bytes, compressed, must
// come back whole at a limit of exactly their size and fail one byte below it
// (this drives the growth and limit paths even though zlib itself carries no
// coverage instrumentation).
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "io/Inflate.h"

namespace {

std::vector<uint8_t> compressed(const uint8_t* data, size_t size, bool gzip) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        std::abort();
    std::vector<uint8_t> packed(deflateBound(&stream, size) + 32);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    stage::setMinLogLevel(stage::LogLevel::kAssert);  // every rejected input logs a line
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the limit and the wrapper of the round trip.
    const size_t limit = static_cast<size_t>(data[0] >> 1) * 64;
    const bool gzip = data[0] & 1;
    const uint8_t* body = data + 1;
    const size_t bodySize = size - 1;

    std::vector<uint8_t> out;
    bool ok = stage::inflateBounded(body, bodySize, limit, out);
    if (out.size() > limit || out.capacity() > limit) std::abort();
    if (!ok && !out.empty()) std::abort();

    std::vector<uint8_t> packed = compressed(body, bodySize, gzip);
    std::vector<uint8_t> back;
    if (!stage::inflateBounded(packed.data(), packed.size(), bodySize, back)) std::abort();
    if (back.size() != bodySize || (bodySize > 0 && std::memcmp(back.data(), body, bodySize) != 0)) std::abort();
    if (bodySize > 0) {
        std::vector<uint8_t> tooSmall;
        if (stage::inflateBounded(packed.data(), packed.size(), bodySize - 1, tooSmall) || !tooSmall.empty() ||
            tooSmall.capacity() > bodySize - 1)
            std::abort();
    }
    return 0;
}
