#pragma once

#include <cstdint>

namespace stage {

// One argument of a static Java call as the bridge hands it over. A string
// argument points at the caller's UTF-8 text, which must outlive the call; a
// null text is sent as the empty string.
struct JniArg {
    enum class Kind { kString, kInt, kLong, kBoolean };

    Kind kind = Kind::kInt;
    const char* text = nullptr;  // kString
    int64_t number = 0;          // kInt (32-bit range), kLong, kBoolean (0 or 1)

    static JniArg string(const char* utf8) { return {Kind::kString, utf8, 0}; }
    static JniArg int32(int32_t value) { return {Kind::kInt, nullptr, value}; }
    static JniArg int64(int64_t value) { return {Kind::kLong, nullptr, value}; }
    static JniArg boolean(bool value) { return {Kind::kBoolean, nullptr, value ? 1 : 0}; }

    // The text of a string argument, never null.
    const char* textOrEmpty() const { return text ? text : ""; }
};

}  // namespace stage
