/*
 * Packs a recorded run into a short text code and unpacks it again. Encoding checks the record,
 * writes its fields as bytes, appends a checksum and spells the result in base64; decoding undoes
 * this in reverse, testing length, alphabet, checksum and version before it reads a field. Both
 * directions put the record through holdsTogether, so they agree on what a playable run is. A
 * change to the byte order on one side needs the same change on the other.
 */
#include "ReplayRecord.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

// The bytes, before the URL-safe base64: the version; flags (bit 0: daily;
// bit 1: begun between steps); the random state, 6 bytes, low first; width and height as 32-bit floats,
// low byte first; varints (7 bits a byte, low first) of the start step, the
// length and the number of events; per event a varint of its step's distance
// from the one before, times two, plus its kind; a CRC-32 of all before it,
// low byte first.

namespace {

// A character's position is its six-bit value, which the ranges in fromBase64Url must mirror: '-'
// is 62 and '_' is 63.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// 16 bytes, up to the first varint. decodeReplay reads these fields at the literal offsets 0, 1,
// 2, 8 and 12, so the two must change together.
constexpr size_t kFixedBytes = 1 + 1 + 6 + 4 + 4;
constexpr size_t kCrcBytes = 4;

// The top bit of a byte says that more follow: 300 goes out as 0xAC, 0x02. Zero still takes one
// byte.
void putVarint(std::vector<uint8_t>& out, uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// Takes at most five bytes (35 bits), enough for the 33 bits of the largest event word, and fails
// when the input ends or the fifth byte still asks for more. After a failure both at and value may
// have changed.
bool getVarint(const std::vector<uint8_t>& in, size_t& at, size_t end, uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= end) return false;
        const uint8_t byte = in[at++];
        value |= static_cast<uint64_t>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return true;
    }
    return false;
}

void putLittle(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Does no bounds check: the caller must know that at + bytes lies within the input.
uint64_t getLittle(const std::vector<uint8_t>& in, size_t at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[at + i]) << (8 * i);
    return value;
}

uint32_t floatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float bitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Covers only the first count bytes, so that decoding can leave out the stored checksum at the
// end.
uint32_t crcOf(const std::vector<uint8_t>& bytes, size_t count) {
    return static_cast<uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(count)));
}

// A play area of a real screen: a size, not a nan, an infinity or a sliver.
bool isPlayArea(float width, float height) {
    auto fits = [](float v) { return std::isfinite(v) && v >= 1 && v <= 100000; };
    return fits(width) && fits(height);
}

// Steps may repeat, as two events can precede the same step, but never fall: encodeReplay
// subtracts neighbours unsigned, and a step back would wrap to a huge gap. A random state above 48
// bits is refused because only six bytes of it are written.
bool holdsTogether(const ReplayRecord& r) {
    if (!isPlayArea(r.width, r.height) || r.randomState >> 48) return false;
    if (r.length > ReplayRecord::kMaxSteps) return false;
    if (r.events.size() > ReplayRecord::kMaxEvents) return false;
    uint32_t last = 0;
    for (const ReplayEvent& e : r.events) {
        if (e.step < last || e.step > r.length || e.kind > ReplayEvent::kPauseToggle) return false;
        last = e.step;
    }
    return true;
}

std::string toBase64Url(const std::vector<uint8_t>& bytes) {
    std::string out;
    // The unpadded length, 4/3 of the bytes rounded up: 4 bytes give 6 characters.
    out.reserve((bytes.size() * 4 + 2) / 3);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t chunk = static_cast<uint32_t>(bytes[i]) << 16;
        if (n > 1) chunk |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) chunk |= bytes[i + 2];
        // n bytes need n + 1 characters, the absent bytes counting as zero bits, and no '='
        // padding follows.
        for (size_t k = 0; k < n + 1; ++k) out += kAlphabet[(chunk >> (18 - 6 * k)) & 63];
    }
    return out;
}

bool fromBase64Url(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    // A last group of one character holds six bits, too few for a byte, so no encoding has this
    // length.
    if (text.size() % 4 == 1) return false;
    uint32_t chunk = 0;
    int bits = 0;
    for (unsigned char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '-')
            v = 62;
        else if (c == '_')
            v = 63;
        else
            return false;
        // Bits already written out are not cleared; they drift off the top of the unsigned value,
        // and the cast below keeps just the newest whole byte.
        chunk = (chunk << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>(chunk >> bits));
        }
    }
    // The bits past the last whole byte are zero in a code this file wrote.
    return (chunk & ((1u << bits) - 1)) == 0;
}

// Strips the ends only; white space inside a code stays and makes fromBase64Url refuse it.
std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

}  // namespace

// Sizes are compared by their bits, as the code stores them: a nan equals the same nan, while 0
// and -0 differ.
bool ReplayRecord::operator==(const ReplayRecord& o) const {
    if (randomState != o.randomState || floatBits(width) != floatBits(o.width) ||
        floatBits(height) != floatBits(o.height) || startStep != o.startStep || length != o.length ||
        daily != o.daily || betweenSteps != o.betweenSteps || events.size() != o.events.size())
        return false;
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].step != o.events[i].step || events[i].kind != o.events[i].kind) return false;
    }
    return true;
}

std::string encodeReplay(const ReplayRecord& record) {
    if (!holdsTogether(record)) return std::string();
    std::vector<uint8_t> bytes;
    // An estimate, not a limit: two bytes hold an event up to 8191 steps after the one before, and
    // longer gaps merely let the vector grow.
    bytes.reserve(kFixedBytes + 16 + 2 * record.events.size() + kCrcBytes);
    bytes.push_back(ReplayRecord::kVersion);
    bytes.push_back(static_cast<uint8_t>((record.daily ? 1 : 0) | (record.betweenSteps ? 2 : 0)));
    putLittle(bytes, record.randomState, 6);
    putLittle(bytes, floatBits(record.width), 4);
    putLittle(bytes, floatBits(record.height), 4);
    putVarint(bytes, record.startStep);
    putVarint(bytes, record.length);
    putVarint(bytes, record.events.size());
    uint32_t last = 0;
    for (const ReplayEvent& e : record.events) {
        // A pause toggle 10 steps after the last event becomes 21; gaps below 64 steps fit in one
        // byte. Widening before the shift keeps the top bit of a large gap.
        putVarint(bytes, (static_cast<uint64_t>(e.step - last) << 1) | e.kind);
        last = e.step;
    }
    putLittle(bytes, crcOf(bytes, bytes.size()), 4);
    std::string code = toBase64Url(bytes);
    // A code over the limit is dropped here, since decodeReplay would turn it away as too long.
    return code.size() <= ReplayRecord::kMaxCodeChars ? code : std::string();
}

// On any error out is left as a default record, because it is reset first and filled only after
// the last check.
ReplayCodeError decodeReplay(const std::string& text, ReplayRecord& out) {
    out = ReplayRecord();
    // Bounds the raw text before trimmed copies it, with slack for surrounding white space; the
    // exact limit applies to the trimmed code.
    if (text.size() > 4 * ReplayRecord::kMaxCodeChars) return ReplayCodeError::kTooLong;
    const std::string code = trimmed(text);
    if (code.empty()) return ReplayCodeError::kEmpty;
    if (code.size() > ReplayRecord::kMaxCodeChars) return ReplayCodeError::kTooLong;
    std::vector<uint8_t> bytes;
    if (!fromBase64Url(code, bytes)) return ReplayCodeError::kNotACode;
    // Another version may lay out its bytes differently; only the first is shared.
    if (!bytes.empty() && bytes[0] != ReplayRecord::kVersion && bytes.size() >= kCrcBytes + 1 &&
        static_cast<uint32_t>(getLittle(bytes, bytes.size() - kCrcBytes, 4)) == crcOf(bytes, bytes.size() - kCrcBytes))
        return ReplayCodeError::kOtherVersion;
    // The 3 stands for the three varints, each at least one byte, which makes 23 bytes the
    // shortest possible code.
    if (bytes.size() < kFixedBytes + 3 + kCrcBytes) return ReplayCodeError::kDamaged;
    const size_t end = bytes.size() - kCrcBytes;
    if (static_cast<uint32_t>(getLittle(bytes, end, 4)) != crcOf(bytes, end)) return ReplayCodeError::kDamaged;
    if (bytes[0] != ReplayRecord::kVersion) return ReplayCodeError::kOtherVersion;

    ReplayRecord r;
    // Only the two low flag bits have a meaning, so a higher one set is refused rather than
    // ignored.
    if (bytes[1] > 3) return ReplayCodeError::kBadContent;
    r.daily = (bytes[1] & 1) != 0;
    r.betweenSteps = (bytes[1] & 2) != 0;
    r.randomState = getLittle(bytes, 2, 6);
    r.width = bitsFloat(static_cast<uint32_t>(getLittle(bytes, 8, 4)));
    r.height = bitsFloat(static_cast<uint32_t>(getLittle(bytes, 12, 4)));
    size_t at = kFixedBytes;
    uint64_t start = 0, length = 0, count = 0;
    if (!getVarint(bytes, at, end, start) || !getVarint(bytes, at, end, length) || !getVarint(bytes, at, end, count))
        return ReplayCodeError::kBadContent;
    // Every event takes at least a byte, so the count is checked before anything is reserved for it.
    if (start > UINT32_MAX || length > ReplayRecord::kMaxSteps || count > ReplayRecord::kMaxEvents || count > end - at)
        return ReplayCodeError::kBadContent;
    r.startStep = static_cast<uint32_t>(start);
    r.length = static_cast<uint32_t>(length);
    r.events.reserve(static_cast<size_t>(count));
    uint64_t step = 0;
    for (uint64_t i = 0; i < count; ++i) {
        uint64_t word = 0;
        if (!getVarint(bytes, at, end, word)) return ReplayCodeError::kBadContent;
        // Summed in 64 bits and checked against the length each time round, so it cannot wrap and
        // the narrowing below loses nothing.
        step += word >> 1;
        if (step > r.length) return ReplayCodeError::kBadContent;
        ReplayEvent e;
        e.step = static_cast<uint32_t>(step);
        e.kind = static_cast<ReplayEvent::Kind>(word & 1);
        r.events.push_back(e);
    }
    // Bytes left between the last event and the checksum are an error too. holdsTogether then
    // covers what the loop did not, such as the play area.
    if (at != end || !holdsTogether(r)) return ReplayCodeError::kBadContent;
    out = std::move(r);
    return ReplayCodeError::kNone;
}

// The texts are literals, so the caller frees nothing. Without a default case compilers can warn
// about an unhandled error; the last return serves values outside the enum.
const char* replayCodeMessage(ReplayCodeError error) {
    switch (error) {
        case ReplayCodeError::kNone: return "the replay code is good";
        case ReplayCodeError::kEmpty: return "the replay code is empty";
        case ReplayCodeError::kTooLong: return "the replay code is too long to be one this game made";
        case ReplayCodeError::kNotACode: return "this is not a replay code (only letters, digits, '-' and '_', whole)";
        case ReplayCodeError::kDamaged: return "the replay code is damaged (its checksum does not match)";
        case ReplayCodeError::kOtherVersion:
            return "the replay code was made by another version of the game and cannot be played here";
        case ReplayCodeError::kBadContent: return "the replay code holds a run that cannot be played";
    }
    return "the replay code cannot be read";
}
