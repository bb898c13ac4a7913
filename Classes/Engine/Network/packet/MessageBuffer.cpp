/*
 * Moves typed values in and out of one byte array through a single cursor that reading and writing
 * share. A public operation first asks canWrite, canRead or readCount whether its bytes fit, then
 * lets writeRaw or readBigEndian move them; those two check nothing themselves. The code keeps 0
 * <= position <= length <= capacity, with writes bounded by capacity and reads by length. Because
 * writing leaves the cursor behind the last byte, what was just written cannot be read back until
 * the cursor is reset by reload.
 */
#include "Network/packet/MessageBuffer.h"

#include <cstring>

#include "base/Log.h"

namespace {

const char* const kBoundsMessage = "IndexOutOfBoundsException";

// Allocates at least one byte, so an empty result is still a non-null pointer that must be freed
// with delete[]. Callers of the array readers rely on this to tell an empty array from a failure,
// which gives null.
char* copyOf(const char* bytes, int n) {
    char* copy = new char[n > 0 ? n : 1];
    if (n > 0 && bytes) std::memcpy(copy, bytes, static_cast<size_t>(n));
    return copy;
}

}  // namespace

MessageBuffer::MessageBuffer() : capacity(0), length(0), data(nullptr), position(0) {}

MessageBuffer::MessageBuffer(int capacity)
    : capacity(capacity > 0 ? capacity : 0), length(0), data(nullptr), position(0) {
    // A capacity of 0 still gets one byte of storage, but capacity stays 0, so canWrite refuses to
    // fill it.
    data = new char[this->capacity > 0 ? this->capacity : 1];
}

MessageBuffer::MessageBuffer(const char* bytes, int n) : capacity(0), length(0), data(nullptr), position(0) {
    reload(bytes, n);
}

MessageBuffer::~MessageBuffer() {
    delete[] data;
    stage::log("~MessageBuffer");
}

// The old storage is freed before the copy is taken, so `bytes` must not point into this buffer. A
// negative n, or null with a positive n, gives an empty buffer.
void MessageBuffer::reload(const char* bytes, int n) {
    if (n < 0 || (!bytes && n > 0)) n = 0;
    delete[] data;
    data = copyOf(bytes, n);
    capacity = n;
    length = n;
    position = 0;
}

bool MessageBuffer::canWrite(int n, const char* operation) const {
    // Compared in 64 bits: position + n must not overflow on a huge n.
    if (n >= 0 && static_cast<int64_t>(position) + n <= capacity) return true;
    stage::assertFailed(kBoundsMessage, __FILE__, operation, __LINE__);
    return false;
}

bool MessageBuffer::canRead(int n, const char* operation) const {
    // With length 10 and position 8, n = 2 passes (10 <= 10) and n = 3 fails. A negative n fails
    // too, since it would move the cursor backwards.
    if (n >= 0 && static_cast<int64_t>(position) + n <= length) return true;
    stage::assertFailed(kBoundsMessage, __FILE__, operation, __LINE__);
    return false;
}

// The caller must have passed canWrite for the same n. length grows only when the cursor passes
// it: overwriting the first 2 bytes of a 10-byte loaded buffer leaves length at 10 and the other 8
// bytes readable.
void MessageBuffer::writeRaw(const void* bytes, int n) {
    if (n > 0) std::memcpy(data + position, bytes, static_cast<size_t>(n));
    position += n;
    if (position > length) length = position;
}

uint64_t MessageBuffer::readBigEndian(int n) {
    uint64_t value = 0;
    // The bytes 01 02 give 1, then 1 * 256 + 2 = 258. The cast to uint8_t matters where char is
    // signed: a byte FF would otherwise widen to all ones and overwrite the bytes already
    // gathered. n may be at most 8, or the first bytes are shifted out.
    for (int i = 0; i < n; ++i) value = (value << 8) | static_cast<uint8_t>(data[position + i]);
    position += n;
    return value;
}

void MessageBuffer::putByte(int value) {
    if (!canWrite(1, "putByte")) return;
    const uint8_t byte = static_cast<uint8_t>(value);
    writeRaw(&byte, 1);
}

void MessageBuffer::putShort(int value) {
    if (!canWrite(2, "putShort")) return;
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    writeRaw(bytes, 2);
}

void MessageBuffer::putInt(int value) {
    if (!canWrite(4, "putInt")) return;
    const uint32_t bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16),
                              static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
    writeRaw(bytes, 4);
}

void MessageBuffer::putLong(double value) {
    if (!canWrite(8, "putLong")) return;
    uint64_t bits = 0;
    // Copies the bit pattern instead of converting the number. 1.0 has the pattern
    // 3FF0000000000000, so the loop writes 3F (shift 56), F0 (shift 48), then six zero bytes.
    // getDouble restores 1.0 from them, while getLong returns the pattern as an integer.
    std::memcpy(&bits, &value, sizeof bits);
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    writeRaw(bytes, 8);
}

void MessageBuffer::putBytes(const char* bytes, int n) {
    if (!canWrite(n, "putBytes")) return;
    if (!bytes && n > 0) {
        stage::assertFailed("putBytes: null bytes", __FILE__, "putBytes", __LINE__);
        return;
    }
    writeRaw(bytes, n);
}

void MessageBuffer::putByteArray(const char* bytes, int n) {
    if (n > 0xFFFF) {
        // The 2-byte length would be cut and the reader would lose the frame's
        // alignment; refuse rather than corrupt.
        stage::logAt(stage::LogLevel::kError, "putByteArray: %d bytes do not fit a 2-byte length", n);
        return;
    }
    // Checks prefix and bytes together, so a length is not left in the buffer without its data. A
    // negative n is passed on as -1 because n + 2 would turn -1 into 1 and could pass the check.
    if (!canWrite(n < 0 ? -1 : n + 2, "putByteArray")) return;
    if (!bytes && n > 0) {
        stage::assertFailed("putByteArray: null bytes", __FILE__, "putByteArray", __LINE__);
        return;
    }
    putShort(n);
    writeRaw(bytes, n);
}

void MessageBuffer::putString(const std::string& text) {
    if (text.size() > 0xFFFF) {
        stage::logAt(stage::LogLevel::kError, "putString: %zu bytes do not fit a 2-byte length", text.size());
        return;
    }
    // putByteArray makes the same check again; doing it here first makes a failure carry the name
    // putString.
    if (!canWrite(static_cast<int>(text.size()) + 2, "putString")) return;
    putByteArray(text.data(), static_cast<int>(text.size()));
}

int MessageBuffer::getByte() {
    if (!canRead(1, "getByte")) return 0;
    return static_cast<int>(readBigEndian(1));
}

bool MessageBuffer::getBool() {
    if (!canRead(1, "getBool")) return false;
    return readBigEndian(1) == 1;
}

short MessageBuffer::getShort() {
    if (!canRead(2, "getShort")) return 0;
    // Going through uint16_t and then short restores the sign: FF FE reads as 65534 and becomes
    // -2. getUnsignedShort leaves out that step and returns 65534.
    return static_cast<short>(static_cast<uint16_t>(readBigEndian(2)));
}

int MessageBuffer::getUnsignedShort() {
    if (!canRead(2, "getUnsignedShort")) return 0;
    return static_cast<int>(readBigEndian(2));
}

int MessageBuffer::getInt() {
    if (!canRead(4, "getInt")) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(readBigEndian(4)));
}

int64_t MessageBuffer::getLong() {
    if (!canRead(8, "getLong")) return 0;
    return static_cast<int64_t>(readBigEndian(8));
}

double MessageBuffer::getDouble() {
    if (!canRead(8, "getDouble")) return 0.0;
    const uint64_t bits = readBigEndian(8);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

char* MessageBuffer::getBytes(int n) {
    if (!canRead(n, "getBytes")) return nullptr;
    char* bytes = copyOf(data + position, n);
    position += n;
    return bytes;
}

char* MessageBuffer::getCharArray(int& n) { return readCharArray(n, "getCharArray"); }

char* MessageBuffer::readCharArray(int& n, const char* operation) {
    n = 0;
    if (!canRead(2, operation)) return nullptr;
    // Peeks at the length without moving the cursor, so a failure further down consumes nothing.
    // With length 10, position 4 and a count of 5, the end would be 4 + 2 + 5 = 11, and the read
    // is refused with position still 4.
    const int count = static_cast<int>(
        static_cast<uint16_t>((static_cast<uint8_t>(data[position]) << 8) | static_cast<uint8_t>(data[position + 1])));
    if (static_cast<int64_t>(position) + 2 + count > length) {
        stage::assertFailed(kBoundsMessage, __FILE__, operation, __LINE__);
        return nullptr;
    }
    position += 2;
    char* bytes = copyOf(data + position, count);
    position += count;
    n = count;
    return bytes;
}

std::string MessageBuffer::getString() {
    int n = 0;
    char* bytes = readCharArray(n, "getString");
    if (!bytes) return std::string();
    // The explicit size keeps zero bytes inside the text. Empty text and a failed read both return
    // an empty string; they differ in the cursor, which moves 2 bytes for the former and stays put
    // for the latter.
    std::string text(bytes, static_cast<size_t>(n));
    delete[] bytes;
    return text;
}

int MessageBuffer::readCount(int itemSize, const char* operation) {
    if (!canRead(2, operation)) return -1;
    const int count = static_cast<short>(
        static_cast<uint16_t>((static_cast<uint8_t>(data[position]) << 8) | static_cast<uint8_t>(data[position + 1])));
    // The product is taken in 64 bits and compared before anything is allocated, so a count cannot
    // claim more items than are present. Three items of 8 bytes at position 0 need a length of at
    // least 2 + 24 = 26.
    if (count < 0 || static_cast<int64_t>(position) + 2 + static_cast<int64_t>(count) * itemSize > length) {
        stage::assertFailed(kBoundsMessage, __FILE__, operation, __LINE__);
        return -1;
    }
    position += 2;
    return count;
}

char* MessageBuffer::getBytes(int* count) {
    if (count) *count = 0;
    const int n = readCount(1, "getBytes");
    if (n < 0) return nullptr;
    char* bytes = copyOf(data + position, n);
    position += n;
    if (count) *count = n;
    return bytes;
}

bool* MessageBuffer::getBools(int* count) {
    if (count) *count = 0;
    const int n = readCount(1, "getBools");
    if (n < 0) return nullptr;
    bool* values = new bool[n > 0 ? n : 1];
    // Indexes from a fixed cursor, which is why position is advanced by n once after the loop.
    for (int i = 0; i < n; ++i) values[i] = static_cast<uint8_t>(data[position + i]) == 1;
    position += n;
    if (count) *count = n;
    return values;
}

int64_t* MessageBuffer::getLongs(int* count) {
    if (count) *count = 0;
    const int n = readCount(8, "getLongs");
    if (n < 0) return nullptr;
    int64_t* values = new int64_t[n > 0 ? n : 1];
    // readBigEndian advances the cursor by 8 for each item, so nothing is added to position
    // afterwards. readCount has already established that all n items are there.
    for (int i = 0; i < n; ++i) values[i] = static_cast<int64_t>(readBigEndian(8));
    if (count) *count = n;
    return values;
}
