/*
 * Decodes UTF-8 one code point at a time and never reads past the end of the text, even in a cut
 * sequence.
 */
#include "base/Utf8.h"

namespace stage {

bool nextCodePoint(std::string_view text, size_t& at, uint32_t& codePoint) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    const unsigned char lead = s[at];
    const int extra = lead < 0x80             ? 0
                      : (lead & 0xE0) == 0xC0 ? 1
                      : (lead & 0xF0) == 0xE0 ? 2
                      : (lead & 0xF8) == 0xF0 ? 3
                                              : -1;
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes. E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    uint32_t cp = extra <= 0 ? lead : (lead & (0x3Fu >> extra));
    bool ok = extra >= 0;
    for (int k = 1; ok && k <= extra; ++k) {
        const size_t next = at + static_cast<size_t>(k);
        ok = next < n && (s[next] & 0xC0) == 0x80;
        if (ok) cp = (cp << 6) | (s[next] & 0x3Fu);
    }
    if (!ok || cp > 0x10FFFF) {
        // Skipping just one byte lets the next call try the following byte as a lead, so a valid
        // character there survives.
        ++at;
        return false;
    }
    codePoint = cp;
    at += static_cast<size_t>(extra) + 1;
    return true;
}

void decodeUtf8(std::string_view text, std::vector<uint32_t>& out) {
    out.clear();
    // At most one code point a byte: one allocation at most, none when the
    // vector has held as long a text before.
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        uint32_t cp = 0;
        out.push_back(nextCodePoint(text, at, cp) ? cp : kReplacementCharacter);
    }
}

}  // namespace stage
