/*
 * Decompresses into a growing buffer that never exceeds the caller's limit. Each round of the loop
 * makes room if the buffer is full, hands zlib the next slice of input and output, and adds up
 * what was used and made. `consumed` and `produced` carry the position between rounds, and every
 * way out of the loop passes through inflateEnd.
 */
#include "io/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "base/Log.h"

namespace stage {

namespace {

constexpr size_t kFirstGuess = 4096;
// 15 is zlib's largest window; adding 32 turns on detection of zlib and gzip headers.
constexpr int kWindowBitsAutoDetect = 15 + 32;

bool fail(std::vector<uint8_t>& out, const char* why) {
    out.clear();
    logAt(LogLevel::kWarning, "inflate: %s", why);
    return false;
}

}  // namespace

bool inflateBounded(const uint8_t* data, size_t size, size_t maxOutput, std::vector<uint8_t>& out) {
    out.clear();
    if (!data || size == 0) return fail(out, "no input");

    z_stream stream{};
    if (inflateInit2(&stream, kWindowBitsAutoDetect) != Z_OK) return fail(out, "cannot start zlib");

    size_t consumed = 0;
    size_t produced = 0;
    // Once the output is full, one probe byte tells "ends exactly here" from
    // "would grow past the limit" without allocating more.
    uint8_t probe = 0;
    const char* error = nullptr;
    for (;;) {
        bool probing = false;
        if (produced == out.size()) {
            // With a limit of 0 this holds from the first round, so only an empty result can
            // succeed.
            if (out.size() == maxOutput) {
                probing = true;
            } else {
                // An input of 1000 bytes starts with 4096, then grows to 8192 and 16384, until the
                // limit caps it.
                size_t want = std::max(kFirstGuess, std::max(out.size() * 2, size * 4));
                // reserve first: resize alone may round the capacity up past the limit.
                size_t grown = std::min(want, maxOutput);
                out.reserve(grown);
                out.resize(grown);
            }
        }
        // zlib counts in uInt, so larger buffers are passed in slices.
        size_t inChunk = std::min<size_t>(size - consumed, UINT_MAX);
        size_t outChunk = probing ? 1 : std::min<size_t>(out.size() - produced, UINT_MAX);
        stream.next_in = const_cast<Bytef*>(data + consumed);
        stream.avail_in = static_cast<uInt>(inChunk);
        // Set again each round, because growing `out` may have moved its storage.
        stream.next_out = probing ? &probe : out.data() + produced;
        stream.avail_out = static_cast<uInt>(outChunk);

        int result = inflate(&stream, Z_NO_FLUSH);
        size_t usedIn = inChunk - stream.avail_in;
        size_t madeOut = outChunk - stream.avail_out;
        consumed += usedIn;

        // A stream that ends exactly at the limit leaves the probe byte unwritten and finishes
        // normally.
        if (probing && madeOut > 0) {
            error = "output over the limit";
            break;
        }
        produced += madeOut;
        if (result == Z_STREAM_END) break;
        if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_STREAM_ERROR || result == Z_MEM_ERROR) {
            error = "damaged stream";
            break;
        }
        // No progress with input left means zlib wants more than there is.
        if (usedIn == 0 && madeOut == 0 && (consumed == size || result == Z_BUF_ERROR)) {
            error = "truncated stream";
            break;
        }
    }
    inflateEnd(&stream);
    if (error) return fail(out, error);
    // Cuts off the unused tail of the last growth step.
    out.resize(produced);
    return true;
}

}  // namespace stage
