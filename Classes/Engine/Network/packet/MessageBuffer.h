#pragma once

#include <cstdint>
#include <string>

// A bounded byte buffer with big-endian writers and readers. Writes stop at
// `capacity`, reads at `length`; a value that does not fit reports
// "IndexOutOfBoundsException" (with the operation's name) through the
// assertion log, moves nothing and answers 0 / false / null / empty. Arrays
// returned by the readers are new[]-allocated and owned by the caller.
class MessageBuffer {
public:
    // No storage, position 0.
    MessageBuffer();
    // `capacity` bytes for writing, position 0 (negative counts as 0).
    explicit MessageBuffer(int capacity);
    // A copy of `n` bytes for reading: capacity and length n, position 0.
    MessageBuffer(const char* bytes, int n);
    // Frees the bytes (logs "~MessageBuffer").
    virtual ~MessageBuffer();
    MessageBuffer(const MessageBuffer&) = delete;
    MessageBuffer& operator=(const MessageBuffer&) = delete;

    // Replaces the bytes with a copy of `n` bytes, as the constructor above.
    void reload(const char* bytes, int n);

    // Index of the next byte to read or write (after writing: bytes written).
    int getPosition() const { return position; }
    int getCapacity() const { return capacity; }
    // Bytes readable: those given, or those written so far.
    int getLength() const { return length; }
    // The bytes, owned by the buffer; null when it has none.
    const char* getData() const { return data; }

    // Writers, big-endian; each advances the position by what it wrote.
    void putByte(int value);                      // the low 8 bits
    void putShort(int value);                     // the low 16 bits
    void putInt(int value);                       // 4 bytes, two's complement
    void putLong(double value);                   // the 8 bytes of the binary64 pattern
    void putBytes(const char* bytes, int n);      // n bytes, no prefix
    void putByteArray(const char* bytes, int n);  // 2-byte length, then n bytes (n at most 65535)
    void putString(const std::string& text);      // as putByteArray over the text's bytes

    // Readers; each advances the position by what it read.
    int getByte();               // 0 to 255
    bool getBool();              // true only for the byte 1
    short getShort();            // signed 16-bit
    int getUnsignedShort();      // 0 to 65535
    int getInt();                // signed 32-bit
    int64_t getLong();           // 8 bytes, most significant first (the bits putLong wrote)
    double getDouble();          // 8 bytes read back as putLong wrote them
    char* getBytes(int n);       // the next n bytes (new[]; null when n < 0 or short)
    char* getCharArray(int& n);  // unsigned 2-byte length into n, then n bytes (n 0 and null on failure)
    std::string getString();     // as getCharArray, as text
    // Signed 2-byte count, then that many items (new[]; null when the count is
    // negative or the items are not all there). `count`, when given, receives
    // the number of items (0 on failure).
    char* getBytes(int* count);
    char* getBytes() { return getBytes(static_cast<int*>(nullptr)); }
    bool* getBools(int* count = nullptr);     // each true when the byte is exactly 1
    int64_t* getLongs(int* count = nullptr);  // each as getLong

protected:
    // True when `n` more bytes fit (write) or are there (read); else reports
    // the bounds failure for `operation`.
    bool canWrite(int n, const char* operation) const;
    bool canRead(int n, const char* operation) const;
    void writeRaw(const void* bytes, int n);
    uint64_t readBigEndian(int n);
    // Reads a signed 2-byte count followed by count items of `itemSize` bytes,
    // leaving the position after the count; -1 (nothing consumed) on failure.
    int readCount(int itemSize, const char* operation);
    char* readCharArray(int& n, const char* operation);

    int capacity;
    int length;
    char* data;
    int position;
};
