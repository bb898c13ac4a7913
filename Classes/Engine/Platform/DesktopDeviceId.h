#pragma once

#include <string>

// The desktop's device identifier: 32 random hexadecimal digits made the first
// time a data folder is asked and kept there in the file "device_id", so it
// stays the same for that folder and says nothing about the machine (no
// hardware serial, no network address).
class DesktopDeviceId {
public:
    static constexpr const char* kFileName = "device_id";
    static constexpr size_t kLength = 32;

    // The identifier kept in `folder` (ending in "/" or not). A missing or
    // malformed file is replaced by a new value (written to a temporary file,
    // then renamed). Empty, with one warning line, when it cannot be kept.
    static std::string get(const std::string& folder);
    // Whether `text` is the form this class writes.
    static bool isWellFormed(const std::string& text);
};
