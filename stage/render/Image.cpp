#include "render/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "io/AtomicFile.h"
#include "io/FileUtils.h"
#include "render/ImageJpeg.h"

namespace stage {

namespace {

uint32_t readBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t readBigEndian16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | uint32_t(p[1]); }

enum class PictureFormat { kUnknown, kPNG, kJPEG };

// What the header of a picture declares, read before any decoder sees it.
struct PictureHeader {
    PictureFormat format = PictureFormat::kUnknown;
    uint32_t width = 0;
    uint32_t height = 0;
    bool truncated = false;  // JPEG: no end-of-image marker after the scan data
};

// C4, C8 and CC lie inside the range but do not start a frame, so taking a size from their
// segments would yield nonsense.
bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// PNG: the signature, then IHDR as the first chunk, as the format requires.
bool readPngHeader(const uint8_t* data, size_t size, PictureHeader& out) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
    out.format = PictureFormat::kPNG;
    // The 8 signature bytes are followed by a 4-byte chunk length and the 4-byte type at offset
    // 12; width and height come next at 16 and 20, hence the 24 bytes needed.
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) return true;  // known format, no size
    out.width = readBigEndian32(data + 16);
    out.height = readBigEndian32(data + 20);
    return true;
}

// JPEG: walks the marker segments from SOI to the first frame header (its
// size) and on to the first scan, then looks for the end-of-image marker. Scan
// data stuffs every 0xFF byte with a 0x00, so FF D9 there is the real marker.
bool readJpegHeader(const uint8_t* data, size_t size, PictureHeader& out) {
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return false;
    out.format = PictureFormat::kJPEG;
    // The FF of the first marker after SOI, already checked above.
    size_t i = 2;
    // Zero means that no scan was found; a real scan offset lies behind the SOI and is never zero.
    size_t scan = 0;
    while (i + 1 < size) {
        if (data[i] != 0xFF) return true;  // broken structure: no size
        const uint8_t marker = data[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // From here on i stands on the two length bytes, if the marker has them. The length counts
        // those two bytes itself, so i + length is the next marker.
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8 || marker == 0xD9) return true;
        if (i + 2 > size) break;
        const size_t length = readBigEndian16(data + i);
        if (length < 2) return true;
        if (i + length > size) return true;  // cut short inside the headers: no picture data to decode
        // The first frame header with a usable size wins; later ones are skipped.
        if (isStartOfFrame(marker) && out.width == 0) {
            // Length (2), sample precision (1), height (2), width (2) and component count (1) make
            // 8 bytes, which puts the height at offset 3 and the width at offset 5.
            if (length < 8) return true;
            out.height = readBigEndian16(data + i + 3);
            out.width = readBigEndian16(data + i + 5);
            // One zero side clears both, so decode sees a single "no size" case and a later frame
            // header may still supply one.
            if (out.width == 0 || out.height == 0) out.width = out.height = 0;
        }
        if (marker == 0xDA) {
            scan = i + length;
            break;
        }
        i += length;
    }
    // Assumed cut short until the end marker turns up; running out of data before any scan also
    // leaves this set.
    out.truncated = true;
    for (size_t j = scan; scan != 0 && j + 1 < size; ++j) {
        if (data[j] == 0xFF && data[j + 1] == 0xD9) {
            out.truncated = false;
            break;
        }
    }
    return true;
}

// The header of PNG or JPEG bytes; kUnknown for anything else (other formats
// the decoder library knows are refused: the contract is PNG or JPEG).
PictureHeader readHeader(const uint8_t* data, size_t size) {
    PictureHeader header;
    if (!readPngHeader(data, size, header)) readJpegHeader(data, size, header);
    return header;
}

// Adding 127 before the division rounds to the nearest value: 3 at alpha 128 gives (384 + 127) /
// 255 = 2, where plain division would give 1. The result never exceeds a, since c = 255 yields
// exactly a.
inline uint8_t premultiply(uint8_t c, uint8_t a) { return uint8_t((c * a + 127) / 255); }

void premultiplyAll(uint8_t* p, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        uint8_t a = p[3];
        if (a == 255) continue;
        p[0] = premultiply(p[0], a);
        p[1] = premultiply(p[1], a);
        p[2] = premultiply(p[2], a);
    }
}

// An SDL stream that appends to `out` (seekable, for encoders that go back).
SDL_RWops* memorySink(std::vector<uint8_t>& out) {
    // The stream only borrows the vector, which must therefore outlive it. The position is kept in
    // the data2 pointer itself, so no extra state has to be allocated or freed.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr;  // the position, as an integer
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return Sint64(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? Sint64(reinterpret_cast<uintptr_t>(c->hidden.unknown.data2))
                                              : Sint64(v->size());
        // A position past the end is accepted; the vector grows only when something is written
        // there, and the gap is then filled with zeros.
        Sint64 to = base + offset;
        if (to < 0) return SDL_SetError("seek before the start");
        c->hidden.unknown.data2 = reinterpret_cast<void*>(uintptr_t(to));
        return to;
    };
    // Write-only: a read reports zero objects.
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
        const size_t at = reinterpret_cast<uintptr_t>(c->hidden.unknown.data2);
        const size_t n = size * count;
        // Grows only when the write passes the end, so an encoder that seeks back overwrites bytes
        // in place and keeps what follows them.
        if (v->size() < at + n) v->resize(at + n);
        if (n) std::memcpy(v->data() + at, data, n);
        c->hidden.unknown.data2 = reinterpret_cast<void*>(uintptr_t(at + n));
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        // Frees the stream alone; the bytes stay with the caller's vector.
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

}  // namespace

bool Image::initWithFile(const std::string& path, int maxSide) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getFileData(path, bytes) || bytes.empty()) {
        logAt(LogLevel::kWarning, "Image: cannot read '%s'", path.c_str());
        clear();
        return false;
    }
    return decode(bytes.data(), bytes.size(), path, maxSide);
}

bool Image::initWithData(const uint8_t* data, size_t size, int maxSide) {
    return decode(data, size, "(in memory)", maxSide);
}

bool Image::decode(const uint8_t* data, size_t size, const std::string& name, int maxSide) {
    clear();
    _width = _height = 0;
    if (!data || size == 0 || size > size_t(INT32_MAX)) {
        logAt(LogLevel::kWarning, "Image: no data in '%s'", name.c_str());
        return false;
    }
    const uint32_t limit = uint32_t(maxSide > 0 && maxSide < kMaxDimension ? maxSide : kMaxDimension);
    // The size comes from the header, before any decoder allocates for it: a
    // small file may declare a picture of gigabytes.
    const PictureHeader header = readHeader(data, size);
    if (header.format == PictureFormat::kUnknown) {
        logAt(LogLevel::kWarning, "Image: '%s' is neither PNG nor JPEG", name.c_str());
        return false;
    }
    if (header.width == 0 || header.height == 0) {
        logAt(LogLevel::kWarning, "Image: '%s' has no readable size in its header", name.c_str());
        return false;
    }
    if (header.width > limit || header.height > limit) {
        logAt(LogLevel::kWarning, "Image: '%s' declares %u x %u pixels, over the limit of %u", name.c_str(),
              header.width, header.height, limit);
        return false;
    }
    // Only the decoder of the format the header proved sees the bytes: a
    // loader that sniffs the content would hand a JPEG header with another
    // format's body (a vector picture, say) to that format's decoder.
    if (header.format == PictureFormat::kJPEG) {
        std::string warning, error;
        if (!decodeJpeg(data, size, int(header.width), int(header.height), _pixels, warning, error)) {
            logAt(LogLevel::kWarning, "Image: cannot decode '%s': %s", name.c_str(), error.c_str());
            return false;
        }
        if (header.truncated || !warning.empty()) {
            // Still shown, the missing part grey, but never silently.
            logAt(LogLevel::kWarning, "Image: JPEG '%s' ends early or is damaged (%s); what is missing is grey",
                  name.c_str(), warning.empty() ? "no end-of-image marker" : warning.c_str());
        }
        _width = int(header.width);
        _height = int(header.height);
        premultiplyAll(_pixels.data(), size_t(_width) * _height);
        return true;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return false;
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!decoded) {
        logAt(LogLevel::kWarning, "Image: cannot decode '%s': %s", name.c_str(), IMG_GetError());
        return false;
    }
    if (decoded->w != int(header.width) || decoded->h != int(header.height)) {
        logAt(LogLevel::kWarning, "Image: '%s' decoded to another size than its header says", name.c_str());
        SDL_FreeSurface(decoded);
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        logAt(LogLevel::kWarning, "Image: cannot convert '%s': %s", name.c_str(), SDL_GetError());
        return false;
    }
    _width = rgba->w;
    _height = rgba->h;
    _pixels.resize(size_t(_width) * _height * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < _height; ++y)
        std::memcpy(&_pixels[size_t(y) * _width * 4], src + size_t(y) * rgba->pitch, size_t(_width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiplyAll(_pixels.data(), size_t(_width) * _height);
    return true;
}

bool Image::initWithPixels(const uint8_t* rgba, int width, int height, bool premultiplied) {
    clear();
    _width = _height = 0;
    if (!rgba || width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return false;
    _width = width;
    _height = height;
    // The pixels are copied before they are premultiplied, so the caller's buffer is not changed.
    // It must hold width * height * 4 bytes, which cannot be checked here.
    _pixels.assign(rgba, rgba + size_t(width) * height * 4);
    if (!premultiplied) premultiplyAll(_pixels.data(), size_t(width) * height);
    return true;
}

bool Image::initWithColor(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    clear();
    _width = _height = 0;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return false;
    _width = width;
    _height = height;
    _pixels.resize(size_t(width) * height * 4);
    const uint8_t px[4] = {premultiply(r, a), premultiply(g, a), premultiply(b, a), a};
    for (size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], px, 4);
    return true;
}

bool Image::saveToPNG(const std::string& fullPath) const {
    if (isEmpty()) {
        logAt(LogLevel::kWarning, "Image: nothing to save to '%s'", fullPath.c_str());
        return false;
    }
    // PNG holds straight alpha; undo the premultiplication on a copy.
    std::vector<uint8_t> straight(_pixels);
    // Half of alpha is added to round to nearest. The 8-bit round trip is lossy at low values: 3
    // at alpha 128 is stored as 2 and comes back as (510 + 64) / 128 = 4. The cap at 255 matters
    // for pixels whose colour exceeds their alpha, which initWithPixels and getData let in: 200 at
    // alpha 100 would give 510. Alpha 0 would divide by zero and has no colour to recover, so it
    // becomes black.
    for (size_t i = 0; i < straight.size(); i += 4) {
        uint8_t a = straight[i + 3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            straight[i + c] = a == 0 ? 0 : uint8_t(std::min(255, (straight[i + c] * 255 + a / 2) / a));
    }
    // The surface points into `straight` without copying it, so the vector must stay unchanged
    // until the surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), _width, _height, 32, _width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logAt(LogLevel::kError, "Image: cannot save '%s': %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    // Encoded in memory first: the encoder does not report failed writes, so
    // the file is written by code that checks each one.
    std::vector<uint8_t> encoded;
    SDL_RWops* sink = memorySink(encoded);
    // The 1 makes the encoder close the sink, which leaves `encoded` holding the whole file.
    int rc = sink ? IMG_SavePNG_RW(surface, sink, 1) : -1;
    SDL_FreeSurface(surface);
    if (rc != 0 || encoded.empty()) {
        logAt(LogLevel::kError, "Image: cannot encode '%s': %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    std::string error;
    if (!writeFileAtomically(fullPath, encoded.data(), encoded.size(), error)) {
        logAt(LogLevel::kError, "Image: cannot save '%s': %s", fullPath.c_str(), error.c_str());
        return false;
    }
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    // The emptiness check is separate because clear keeps width and height, so a coordinate may be
    // in range while there are no pixels behind it.
    if (x < 0 || y < 0 || x >= _width || y >= _height || isEmpty()) return {0, 0, 0, 0};
    const uint8_t* p = &_pixels[(size_t(y) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Swapping with a temporary gives the memory back; the vector's own clear would keep its capacity.
void Image::clear() { std::vector<uint8_t>().swap(_pixels); }

void Image::flipVertically() {
    if (isEmpty()) return;
    size_t row = size_t(_width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside inwards. With 5 rows it exchanges 0 with 4 and 1 with 3, and row
    // 2 stays where it is.
    for (int top = 0, bottom = _height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(tmp.data(), &_pixels[top * row], row);
        std::memcpy(&_pixels[top * row], &_pixels[bottom * row], row);
        std::memcpy(&_pixels[bottom * row], tmp.data(), row);
    }
}

}  // namespace stage
