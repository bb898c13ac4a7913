/*
 * Holds colours as 8-bit or float channels, and the pairs of blend factors used to draw them. A
 * Color3B widens to Color4B when toColor4B() adds an alpha, and toColor4F() then turns that into
 * floats from 0 to 1. Everything here is constexpr value data with no shared state.
 */
#pragma once

#include <cstdint>

namespace stage {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Only declared here, because Color3B is still incomplete inside its own body; the definitions
    // below are inline so that several source files can include this header.
    static const Color3B kWhite, kBlack, kRed, kGreen, kBlue, kYellow, kGray;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }
};

inline constexpr Color3B Color3B::kWhite{255, 255, 255};
inline constexpr Color3B Color3B::kBlack{0, 0, 0};
inline constexpr Color3B Color3B::kRed{255, 0, 0};
inline constexpr Color3B Color3B::kGreen{0, 255, 0};
inline constexpr Color3B Color3B::kBlue{0, 0, 255};
inline constexpr Color3B Color3B::kYellow{255, 255, 0};
inline constexpr Color3B Color3B::kGray{166, 166, 166};

inline constexpr Color4B toColor4B(const Color3B& c, uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }
// Maps 0..255 to 0..1, so 255 gives 1 and 51 gives 0.2. Alpha is converted like the other channels
// and is not multiplied into them.
inline constexpr Color4F toColor4F(const Color4B& c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

// OpenGL blend factors by value, so that this header needs no GL include.
namespace blend {
constexpr uint32_t kZero = 0;
constexpr uint32_t kOne = 1;
constexpr uint32_t kSrcColor = 0x0300;
constexpr uint32_t kOneMinusSrcColor = 0x0301;
constexpr uint32_t kSrcAlpha = 0x0302;
constexpr uint32_t kOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kDstAlpha = 0x0304;
constexpr uint32_t kOneMinusDstAlpha = 0x0305;
constexpr uint32_t kDstColor = 0x0306;
constexpr uint32_t kOneMinusDstColor = 0x0307;
}  // namespace blend

// The blended pixel is source * src + destination * dst. With the defaults, premultiplied
// half-transparent red (0.5, 0, 0, 0.5) over white gives 0.5 + 1 * 0.5 = 1 for red and 0 + 0.5 for
// green.
struct BlendFunc {
    uint32_t src = blend::kOne;
    uint32_t dst = blend::kOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Premultiplied alpha (textures are stored premultiplied).
    static const BlendFunc kAlphaPremultiplied;
    // Straight alpha (plain colour layers, particles without premultiplying).
    static const BlendFunc kAlphaNonPremultiplied;
    // Additive.
    static const BlendFunc kAdditive;
    // Source times one plus destination times zero: the new pixel replaces the old one whatever
    // its alpha.
    static const BlendFunc kDisable;
};

inline constexpr BlendFunc BlendFunc::kAlphaPremultiplied{blend::kOne, blend::kOneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::kAlphaNonPremultiplied{blend::kSrcAlpha, blend::kOneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::kAdditive{blend::kSrcAlpha, blend::kOne};
inline constexpr BlendFunc BlendFunc::kDisable{blend::kOne, blend::kZero};

}  // namespace stage
