#pragma once

#include <string>
#include <string_view>

namespace stage {

// Locale-independent number text, shared by the io readers and writers.

// Parses the whole of `text` (surrounding spaces and a leading '+' allowed) as
// a finite number; false and `out` untouched otherwise.
bool parseDouble(std::string_view text, double& out);
// The same for a whole decimal integer in the range of long long.
bool parseInteger(std::string_view text, long long& out);

// Shortest text that reads back to exactly the same value.
std::string formatDouble(double value);
std::string formatFloat(float value);

// `text` without the spaces, tabs and line breaks at either end.
std::string_view trimSpace(std::string_view text);

}  // namespace stage
