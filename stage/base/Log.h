#pragma once

#include <functional>
#include <string>

namespace stage {

enum class LogLevel { kDebug, kInfo, kWarning, kError, kAssert };

// Where log lines go. The default sink writes to standard error.
using LogSink = std::function<void(LogLevel, const std::string&)>;

// Replaces the sink (an empty one restores the default); returns the old one.
LogSink setLogSink(LogSink sink);

// Lines below this level are dropped before formatting unless a sink is set
// (default kInfo; STAGE_LOG_LEVEL=debug|info|warning|error at start changes it).
void setMinLogLevel(LogLevel level);
LogLevel minLogLevel();

// printf-style debug line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf-style line at a given level.
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Writes the assertion line "Assert failed: <message> (<file>, <function>, <line>)"; execution goes on.
void assertFailed(const char* message, const char* file, const char* function, int line);

// Number of assertion lines written since start (tests read it).
int assertionCount();

}  // namespace stage

// Checks a condition; on failure writes one assertion line and carries on.
#define STAGE_ASSERT(cond, message)                                                  \
    do {                                                                             \
        if (!(cond)) ::stage::assertFailed((message), __FILE__, __func__, __LINE__); \
    } while (0)
