/*
 * Replaces the log sink and lowers the level on construction, then puts both back on destruction,
 * so nested captures must end in reverse order of creation.
 */
#pragma once

#include <string>
#include <vector>

#include "base/Log.h"

// Collects every log line, debug lines included, while it lives.
class LogLines {
public:
    LogLines() {
        _previousLevel = stage::minLogLevel();
        stage::setMinLogLevel(stage::LogLevel::kDebug);
        _previous = stage::setLogSink([this](stage::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() {
        stage::setLogSink(_previous);
        stage::setMinLogLevel(_previousLevel);
    }
    // The sink points at this object; a copy would restore the old sink while the original was
    // still collecting.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // Lines that contain `text`.
    int count(const std::string& text) const {
        int n = 0;
        // Adds one per matching line, however often the text occurs in it.
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;

private:
    stage::LogSink _previous;
    stage::LogLevel _previousLevel;
};
