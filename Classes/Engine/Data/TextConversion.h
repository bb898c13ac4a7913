#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Data/TypeData.h"

// The typed conversions of CSV cells, inline so that a parser converting a
// whole table runs them without a call per cell. Every conversion reads
// exactly what one formatted stream extraction under the classic locale
// reads, and fails exactly when it fails; the stream itself is kept only for
// the rare number text that the fast paths do not take.
namespace acsvparser::conversion {

// The stream's reading of a float or double, for texts the fast path leaves:
// true and `out` set, else false and `out` untouched.
bool extractReal(std::string_view text, float& out);
bool extractReal(std::string_view text, double& out);

// The classic locale's blanks, which extraction skips.
inline bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

[[gnu::always_inline]] inline const char* skipBlanks(const char* p, const char* end) {
    while (p < end && isBlank(*p)) ++p;
    return p;
}

// A decimal integer as extraction reads it: one optional sign, then at least
// one digit; reading stops at the first non-digit ("0x1F" reads 0). The
// magnitude saturates just above anything a 64-bit long can hold, which is
// out of range for every caller.
inline constexpr uint64_t kSaturated = (uint64_t(1) << 63) + 1;

[[gnu::always_inline]] inline bool readInteger(std::string_view text, bool& negative, uint64_t& magnitude) {
    const char* p = skipBlanks(text.data(), text.data() + text.size());
    const char* end = text.data() + text.size();
    negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end || !isDigit(*p)) return false;
    magnitude = 0;
    // Eighteen digits stay below the saturation mark: no check for them.
    const char* const checkFrom = p + std::min<size_t>(static_cast<size_t>(end - p), 18);
    for (; p < checkFrom && isDigit(*p); ++p) magnitude = magnitude * 10 + uint64_t(*p - '0');
    for (; p < end && isDigit(*p); ++p) {
        if (magnitude < kSaturated) magnitude = magnitude * 10 + uint64_t(*p - '0');
        if (magnitude > kSaturated) magnitude = kSaturated;
    }
    return true;
}

// A long as extraction reads it (the form bool and int are read through).
[[gnu::always_inline]] inline bool readLong(std::string_view text, int64_t& out) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!readInteger(text, negative, magnitude)) return false;
    const uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    if (magnitude > limit) return false;
    out = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
    return true;
}

[[gnu::always_inline]] inline bool readInt(std::string_view text, int32_t& out) {
    int64_t read = 0;
    if (!readLong(text, read) || read < INT32_MIN || read > INT32_MAX) return false;
    out = int32_t(read);
    return true;
}

// Extraction of an unsigned number accepts a minus sign and wraps ("-1" would
// read as 4294967295); a negative number is no unsigned value, so any minus
// sign fails here ("-0" too).
[[gnu::always_inline]] inline bool readUInt(std::string_view text, uint32_t& out) {
    bool negative = false;
    uint64_t magnitude = 0;
    if (!readInteger(text, negative, magnitude) || negative || magnitude > UINT32_MAX) return false;
    out = uint32_t(magnitude);
    return true;
}

[[gnu::always_inline]] inline bool readBool(std::string_view text, bool& out) {
    int64_t read = 0;
    if (!readLong(text, read) || (read != 0 && read != 1)) return false;
    out = read == 1;
    return true;
}

// The number text extraction collects for a float: sign, digits with at most
// one point, then 'e' or 'E' (only after a digit) with an optional sign and
// digits. Collected text that does not convert whole (no digit before the
// exponent, an exponent without digits) fails.
struct DecimalText {
    bool negative = false;
    bool valid = false;        // the collected text converts as a whole
    bool simple = false;       // significand and exponent fit the fast path
    uint64_t significand = 0;  // digits without leading zeros or point
    int exponent = 0;          // power of ten applied to significand
};

[[gnu::always_inline]] inline DecimalText scanDecimal(std::string_view text) {
    DecimalText d;
    const char* end = text.data() + text.size();
    const char* p = skipBlanks(text.data(), end);
    if (p < end && (*p == '+' || *p == '-')) d.negative = *p++ == '-';
    // The usual form first: digits, perhaps a point and digits, no exponent,
    // nineteen digits at most (leading zeros included, which add nothing).
    // Anything else is read again the general way below.
    const char* const sign = p;
    {
        const char* const digits = p;
        uint64_t significand = 0;
        while (p < end && isDigit(*p)) significand = significand * 10 + uint64_t(*p++ - '0');
        const size_t wholeDigits = static_cast<size_t>(p - digits);
        size_t fractionDigits = 0;
        if (p < end && *p == '.') {
            const char* const fraction = ++p;
            while (p < end && isDigit(*p)) significand = significand * 10 + uint64_t(*p++ - '0');
            fractionDigits = static_cast<size_t>(p - fraction);
        }
        if (wholeDigits + fractionDigits <= 19 && (p == end || (*p != 'e' && *p != 'E'))) {
            if (wholeDigits + fractionDigits == 0) return d;  // no digit: nothing converts
            d.valid = true;
            d.simple = true;
            d.significand = significand;
            d.exponent = -static_cast<int>(fractionDigits);
            return d;
        }
    }
    p = sign;
    bool mantissa = false;
    bool point = false;
    int significantDigits = 0;
    int fractionDigits = 0;
    for (; p < end; ++p) {
        if (isDigit(*p)) {
            mantissa = true;
            if (point) ++fractionDigits;
            if (d.significand == 0 && *p == '0') continue;
            if (++significantDigits <= 19) d.significand = d.significand * 10 + uint64_t(*p - '0');
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!mantissa) return d;
    long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        if (p == end || !isDigit(*p)) return d;  // "1e", "1e+": the text does not convert whole
        for (; p < end && isDigit(*p); ++p) {
            if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
        }
        if (negativeExponent) exponent = -exponent;
    }
    d.valid = true;
    d.simple = significantDigits <= 19 && exponent > -100000 && exponent < 100000;
    d.exponent = int(exponent) - fractionDigits;
    return d;
}

// Powers of ten exact in a double (up to 1e22) and in a float (up to 1e10).
inline constexpr double kDoublePowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr float kFloatPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// A significand and a power of ten that are both exact in the type give the
// correctly rounded result with one multiplication or division, which is
// what the stream's conversion gives; anything else goes to the stream.
template <typename T>
[[gnu::always_inline]] inline bool readReal(std::string_view text, T& out, const T* powers, int maxPower,
                                            uint64_t maxSignificand) {
    const DecimalText d = scanDecimal(text);
    if (!d.valid) return false;
    if (d.simple && d.significand == 0) {
        out = d.negative ? -T(0) : T(0);
        return true;
    }
    if (d.simple && d.significand <= maxSignificand && d.exponent >= -maxPower && d.exponent <= maxPower) {
        // Signed: the significand fits, and the conversion is one instruction.
        T value = T(static_cast<int64_t>(d.significand));
        value = d.exponent < 0 ? value / powers[-d.exponent] : value * powers[d.exponent];
        out = d.negative ? -value : value;
        return true;
    }
    return extractReal(text, out);
}

// The conversion TypeData::ConvertText makes.
[[gnu::always_inline]] inline bool convertText(std::string_view text, Type requested, TypeData::Value& out) {
    TypeData::Value converted{};
    converted.doubleValue = 0.0;
    bool ok = false;
    switch (requested) {
        case Bool: {
            bool read = false;
            ok = text.empty() || readBool(text, read);
            converted.boolValue = read;
            break;
        }
        case WChar: {
            const char* p = skipBlanks(text.data(), text.data() + text.size());
            ok = p < text.data() + text.size();
            converted.charValue = ok ? *p : 0;
            break;
        }
        case UInt: {
            uint32_t read = 0;
            ok = text.empty() || readUInt(text, read);
            converted.uintValue = read;
            break;
        }
        case Int: {
            int32_t read = 0;
            ok = text.empty() || readInt(text, read);
            converted.intValue = read;
            break;
        }
        case Float: {
            float read = 0.0f;
            ok = text.empty() || readReal(text, read, kFloatPowers, 10, uint64_t(1) << 24);
            converted.floatValue = read;
            break;
        }
        case Double: {
            double read = 0.0;
            ok = text.empty() || readReal(text, read, kDoublePowers, 22, uint64_t(1) << 53);
            converted.doubleValue = read;
            break;
        }
        case String: ok = true; break;
        default: return false;
    }
    if (!ok) return false;
    out = converted;
    return true;
}

}  // namespace acsvparser::conversion
