/*
 * Replaces the process-wide log sink and minimum level, and restores both on destruction. Nested
 * captures therefore have to end in reverse order.
 */
#pragma once

#include <string>
#include <vector>

#include "base/Log.h"

// Collects every log line while it lives.
class LogCapture {
public:
    LogCapture() {
        _previousLevel = stage::minLogLevel();
        stage::setMinLogLevel(stage::LogLevel::kWarning);
        _previous = stage::setLogSink([this](stage::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        stage::setLogSink(_previous);
        stage::setMinLogLevel(_previousLevel);
    }
    // The installed sink holds this object's address, so a copy would not receive lines and would
    // restore the old sink a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain `text`.
    int count(const std::string& text) const {
        int n = 0;
        // Adds one per matching line, however often the text occurs in it.
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
    void clear() { lines.clear(); }

    std::vector<std::string> lines;

private:
    stage::LogSink _previous;
    stage::LogLevel _previousLevel;
};
