#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Decodes UTF-8 text into code points; false when the text is not valid UTF-8.
bool decodeUtf8(const std::string& text, std::vector<char32_t>& out);

}  // namespace assetgen
