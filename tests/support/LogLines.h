#pragma once

#include <string>
#include <vector>

#include "base/Log.h"

// Collects the log lines written while it lives, debug lines included (a sink
// hears every level), or only those at or above `minimum`.
class LogLines {
public:
    explicit LogLines(stage::LogLevel minimum = stage::LogLevel::kDebug) : _minimum(minimum) {
        _previous = stage::setLogSink([this](stage::LogLevel level, const std::string& line) {
            if (level >= _minimum) lines.push_back(line);
        });
    }
    ~LogLines() { stage::setLogSink(_previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // Lines that contain `text`.
    int count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }
    void clear() { lines.clear(); }

    std::vector<std::string> lines;

private:
    stage::LogLevel _minimum;
    stage::LogSink _previous;
};
