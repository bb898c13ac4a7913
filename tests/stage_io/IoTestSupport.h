/*
 * Shared helpers for the io tests: a temporary folder, whole-file reading and writing, and a log
 * collector. TempDir and LogCapture do their work in the constructor and undo it in the
 * destructor, so a test only has to keep them in scope.
 */
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Log.h"

namespace stage::testing {

// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stage-io-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated
        // copy.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        // On failure the path stays empty, and the destructor then removes nothing.
        if (::mkdtemp(buffer.data())) _path = buffer.data();
    }
    ~TempDir() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

inline void writeFile(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    // A failed open is silent and leaves no new file behind.
    if (!file) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

inline std::string readFile(const std::string& path) {
    std::string bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    // A missing file gives the same empty string as an empty one.
    if (!file) return bytes;
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    std::fclose(file);
    return bytes;
}

// Collects the log lines written while it lives (at warning level and above).
class LogCapture {
public:
    LogCapture() {
        _oldLevel = minLogLevel();
        setMinLogLevel(LogLevel::kWarning);
        // The sink points at this object, so captures cannot be copied, and nested ones must end
        // in reverse order to restore the right sink.
        _oldSink = setLogSink([this](LogLevel, const std::string& line) { _lines.push_back(line); });
    }
    ~LogCapture() {
        setLogSink(_oldSink);
        setMinLogLevel(_oldLevel);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }

private:
    std::vector<std::string> _lines;
    LogSink _oldSink;
    LogLevel _oldLevel;
};

}  // namespace stage::testing
