#pragma once

#include <string>
#include <string_view>

namespace stage {

// UTF-8 to UTF-16. Characters outside the basic plane become surrogate pairs;
// every byte that does not start a well-formed sequence (stray continuation,
// overlong form, encoded surrogate, value above U+10FFFF, cut-off end) becomes
// one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8. A surrogate pair becomes one four-byte character; a lone
// surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace stage
