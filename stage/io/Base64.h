#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// Decodes standard base64 (A-Z a-z 0-9 + /) into `out`. Spaces, tabs and line
// breaks anywhere are ignored; the '=' padding is optional but, when present,
// ends the data. Any other character, or a dangling single character, fails
// and leaves `out` empty. An input of only spaces decodes to nothing (true).
bool base64Decode(const std::string& text, std::vector<uint8_t>& out);

}  // namespace stage
