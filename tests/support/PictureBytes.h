#pragma once

#include <cstdint>
#include <string>

// The bytes of a JPEG whose frame header declares `width` x `height` pixels,
// followed by a token scan and the end-of-image marker: a small file that a
// decoder would size its picture for (a "picture bomb" when the size is large).
inline std::string jpegDeclaring(uint16_t width, uint16_t height) {
    const unsigned char bytes[] = {
        0xFF,
        0xD8,  // SOI
        0xFF,
        0xE0,
        0x00,
        0x10,
        'J',
        'F',
        'I',
        'F',
        0,
        1,
        1,
        0,
        0,
        1,
        0,
        1,
        0,
        0,  // APP0
        0xFF,
        0xC0,
        0x00,
        0x11,
        0x08,
        static_cast<unsigned char>(height >> 8),  // SOF0
        static_cast<unsigned char>(height & 0xFF),
        static_cast<unsigned char>(width >> 8),
        static_cast<unsigned char>(width & 0xFF),
        0x03,
        1,
        0x22,
        0,
        2,
        0x11,
        1,
        3,
        0x11,
        1,
        0xFF,
        0xDA,
        0x00,
        0x0C,
        0x03,
        1,
        0x00,
        2,
        0x11,
        3,
        0x11,
        0x00,
        0x3F,
        0x00,  // SOS
        0x12,
        0x34,
        0x56,
        0x78,  // scan data
        0xFF,
        0xD9,  // EOI
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}
