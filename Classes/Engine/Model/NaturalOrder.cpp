/*
 * Walks both strings in step, a byte or a whole digit run at a time; the first unequal pair
 * decides, then the leftover length, then zero padding.
 */
#include "NaturalOrder.h"

#include <cstddef>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the digit run that starts at `i`.
size_t digitsEnd(std::string_view s, size_t i) {
    while (i < s.size() && isDigit(s[i])) ++i;
    return i;
}

// Compares two digit runs by value: -1, 0 or 1. Any length, no overflow.
int compareNumbers(std::string_view a, std::string_view b) {
    // The last digit is kept even if zero, so "000" becomes "0" and equals "0".
    size_t za = 0;
    size_t zb = 0;
    while (za + 1 < a.size() && a[za] == '0') ++za;
    while (zb + 1 < b.size() && b[zb] == '0') ++zb;
    const std::string_view va = a.substr(za);
    const std::string_view vb = b.substr(zb);
    // With leading zeros gone, more digits means a larger number: 10 beats 9 without conversion.
    if (va.size() != vb.size()) return va.size() < vb.size() ? -1 : 1;
    const int c = va.compare(vb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

bool naturalLess(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    int tie = 0;  // the first difference in leading zeros, for equal values
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const size_t ei = digitsEnd(a, i);
            const size_t ej = digitsEnd(b, j);
            const std::string_view na = a.substr(i, ei - i);
            const std::string_view nb = b.substr(j, ej - j);
            if (const int c = compareNumbers(na, nb)) return c < 0;
            if (tie == 0 && na.size() != nb.size()) tie = na.size() < nb.size() ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        // Plain char may be signed, which would sort bytes from 0x80 up before ASCII.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        if (ca != cb) return ca < cb;
        ++i;
        ++j;
    }
    const size_t restA = a.size() - i;
    const size_t restB = b.size() - j;
    // A prefix sorts first, even against the tie: "a02" precedes "a2b" (0 < 1 left).
    if (restA != restB) return restA < restB;
    // Identical strings leave tie at 0 and give false, as a strict ordering needs.
    return tie < 0;
}
