/*
 * Converts between numbers and text without regard to the locale. Both parsers trim spaces, drop
 * one leading plus, convert, and write the result only if the whole text was used. Reading and
 * writing doubles has two builds behind the same helper names, chosen by the preprocessor, so a
 * change to one usually needs its match in the other.
 */
#include "io/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace stage {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// from_chars takes no '+'; a sign after the '+' is not a number.
std::string_view stripPlus(std::string_view text) {
    // "+5" becomes "5"; "+-5" and a lone "+" keep the plus and are refused later.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

#if defined(__EMSCRIPTEN__)
// The browser build's C++ library has from_chars and to_chars for integers
// only; strtod and the shortest %g that reads back stand in (its C locale
// never changes). Hexadecimal, which from_chars would refuse, is refused.
bool readDouble(std::string_view text, double& value) {
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    // Text left over, as in "12px", makes the whole number invalid.
    return end == copy.c_str() + copy.size();
}

template <typename Number>
std::string shortest(Number value) {
    char buffer[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, double(value));
        // Compares in the caller's own type, so the float 0.1f already stops at "0.1". For a
        // double, 17 digits are enough.
        if (static_cast<Number>(std::strtod(buffer, nullptr)) == value) break;
    }
    return buffer;
}
#else
bool readDouble(std::string_view text, double& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

template <typename Number>
std::string shortest(Number value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length comes from its end pointer.
    return std::string(buffer, result.ptr);
}
#endif

}  // namespace

// The result points into the caller's text and is valid only as long as that text is.
std::string_view trimSpace(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool parseDouble(std::string_view text, double& out) {
    text = stripPlus(trimSpace(text));
    if (text.empty()) return false;
    double value = 0;
    // "inf" and "nan" do parse, hence the separate finite test.
    if (!readDouble(text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parseInteger(std::string_view text, long long& out) {
    text = stripPlus(trimSpace(text));
    if (text.empty()) return false;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5" stops at the point and is refused, as is a value too big for long long.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

std::string formatDouble(double value) { return shortest(value); }

// Kept apart from formatDouble because widening first would print 0.1f as 0.10000000149011612.
std::string formatFloat(float value) { return shortest(value); }

}  // namespace stage
