/*
 * Encodes bitmaps as PNG or JPEG and packs bytes as gzip in base64. PNGs are assembled in memory:
 * encodePng filters the rows, deflateAll compresses them and putChunk frames the result, and
 * writePng passes the bytes to the writer. JPEGs are saved by SDL_image straight to a path the
 * writer prepares, so writeJpeg has to report the outcome to the writer itself. deflateAll serves
 * both the PNG data and gzipBase64; only the window bits differ.
 */
#include "PictureFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdio>

namespace assetgen {
namespace {

// Most significant byte first, as PNG requires: a width of 480 becomes 00 00 01 E0.
void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the checksum covers type and data; start is therefore
// taken after the length has been written.
void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    putBigEndian(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    putBigEndian(out, static_cast<uint32_t>(crc));
}

// Deflates bytes into a zlib (windowBits 15) or gzip (31) stream; empty on failure.
std::vector<uint8_t> deflateAll(const std::vector<uint8_t>& bytes, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    // Room for the worst case, because the single deflate call with Z_FINISH must take all input
    // at once; any result but Z_STREAM_END counts as failure.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return rc == Z_STREAM_END ? out : std::vector<uint8_t>{};
}

// Returns false without marking the run failed; writeJpeg does that for each of the failures here.
bool saveJpeg(AssetWriter& writer, const std::string& relPath, const Bitmap& bitmap, int quality) {
    std::string full = writer.prepare(relPath);
    if (full.empty()) return false;
    // The surface borrows the bitmap's pixels without copying, so the bitmap must outlive it.
    // Freeing the surface leaves the pixels alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.pixels.data()), bitmap.width, bitmap.height, 32,
                                           bitmap.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::fprintf(stderr, "assetgen: surface for %s: %s\n", relPath.c_str(), SDL_GetError());
        return false;
    }
    int rc = IMG_SaveJPG(surface, full.c_str(), quality);
    SDL_FreeSurface(surface);
    if (rc != 0) {
        std::fprintf(stderr, "assetgen: cannot save %s: %s\n", relPath.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace

bool writePng(AssetWriter& writer, const std::string& relPath, const Bitmap& bitmap) {
    std::vector<uint8_t> bytes = encodePng(bitmap);
    if (bytes.empty()) {
        std::fprintf(stderr, "assetgen: cannot encode %s\n", relPath.c_str());
        writer.fail();
        return false;
    }
    return writer.writeBytes(relPath, bytes);
}

bool writeJpeg(AssetWriter& writer, const std::string& relPath, const Bitmap& bitmap, int quality) {
    if (!saveJpeg(writer, relPath, bitmap, quality)) {
        writer.fail();
        return false;
    }
    // The file did not pass through writeBytes, so the writer is told of it here, and only after a
    // successful save.
    writer.noteWritten(relPath);
    return true;
}

std::vector<uint8_t> encodePng(const Bitmap& bitmap) {
    // Each row starts with its filter type; "up" (2) suits smooth art, the first row has none above.
    size_t stride = static_cast<size_t>(bitmap.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        const uint8_t* row = bitmap.pixels.data() + y * stride;
        // The subtraction below wraps modulo 256: 10 under 250 is stored as 16, and a decoder gets
        // back 250 + 16 = 266, that is 10.
        raw.push_back(y == 0 ? 0 : 2);
        for (size_t i = 0; i < stride; ++i)
            raw.push_back(y == 0 ? row[i] : static_cast<uint8_t>(row[i] - row[i - stride]));
    }
    std::vector<uint8_t> idat = deflateAll(raw, 15);
    if (idat.empty()) return {};

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    putBigEndian(header, static_cast<uint32_t>(bitmap.width));
    putBigEndian(header, static_cast<uint32_t>(bitmap.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", idat);
    putChunk(out, "IEND", {});
    return out;
}

// Three bytes make four digits; one left over gives two digits and "==", two give three and "=". A
// gzip stream starts 1F 8B 08, so the text starts "H4sI". If compression fails, the result is an
// empty string.
std::string gzipBase64(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> packed = deflateAll(bytes, 31);
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < packed.size(); i += 3) {
        uint32_t v = static_cast<uint32_t>(packed[i]) << 16;
        if (i + 1 < packed.size()) v |= static_cast<uint32_t>(packed[i + 1]) << 8;
        if (i + 2 < packed.size()) v |= packed[i + 2];
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < packed.size() ? kDigits[(v >> 6) & 63] : '=';
        out += i + 2 < packed.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

}  // namespace assetgen
