/*
 * Turns base64 text into bytes in one pass: each character is classified as a six-bit value or a
 * negative marker, and values gather in `bits` until four of them make three bytes. After the
 * loop, a last group of two or three characters yields one or two more bytes. Each failure path
 * clears the output first.
 */
#include "io/Base64.h"

namespace stage {

namespace {

constexpr int kSkip = -1;
constexpr int kPad = -2;
constexpr int kInvalid = -3;

int sextet(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return kPad;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return kSkip;
    return kInvalid;
}

}  // namespace

bool base64Decode(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    // Rounded up, so the pushes below never reallocate: 6 characters reserve 6 bytes and yield at
    // most 4.
    out.reserve(text.size() / 4 * 3 + 3);
    unsigned bits = 0;
    int count = 0;  // sextets in the current group of four
    int padding = 0;
    for (unsigned char c : text) {
        int value = sextet(c);
        if (value == kSkip) continue;
        if (value == kInvalid) {
            out.clear();
            return false;
        }
        // After "TQ" two '=' are accepted; a third finds count + padding at 4 and fails.
        if (value == kPad) {
            // Padding only completes a group of two or three characters.
            if (count + padding < 2 || count + padding >= 4) {
                out.clear();
                return false;
            }
            ++padding;
            continue;
        }
        if (padding > 0) {  // data after the padding
            out.clear();
            return false;
        }
        bits = (bits << 6) | static_cast<unsigned>(value);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    if (count == 1) {
        out.clear();
        return false;
    }
    // Two characters hold 12 bits, of which the low 4 are dropped: "TQ" is 19 and 16, so 1232 >> 4
    // gives 77, 'M'.
    if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
    if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return true;
}

}  // namespace stage
