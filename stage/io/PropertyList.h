#pragma once

#include <string>

#include "base/Value.h"

namespace stage {

// Reader for XML property lists: a <plist> root (or a bare top-level element)
// holding dict, array, string, integer, real, true, false, data and date.
// How elements become values:
//   dict → ValueMap (a <key> then its value; a key without a value is dropped,
//   a repeated key keeps the last value), array → ValueVector, string and date
//   → string, integer → int (a number outside int becomes a double; text that
//   is no number becomes 0), real → double (0 when not a finite number),
//   true/false → bool, data → its base64 text with the spaces removed, as a
//   string (decode it with base64Decode), any other element → a null value.
// Nesting deeper than kMaxPropertyListDepth containers, malformed XML or a top
// level of the wrong kind fail as a whole: the answer is empty, plus one log line.

constexpr int kMaxPropertyListDepth = 128;

// The top-level dictionary of the file at `path` (resolved by FileUtils).
ValueMap dictionaryFromFile(const std::string& path);
// The top-level dictionary of a property list held in `text`.
ValueMap dictionaryFromString(const std::string& text);
// The top-level array of the file at `path` (resolved by FileUtils).
ValueVector arrayFromFile(const std::string& path);
// The top-level array of a property list held in `text`.
ValueVector arrayFromString(const std::string& text);

}  // namespace stage
