/*
 * Formats printf-style lines and hands them to one process-wide sink, or to standard error when
 * none is set. log(), logAt() and assertFailed() all end in emit(), which filters by level,
 * formats into a stack buffer and then writes under a mutex. The minimum level, sink flag and
 * assertion count are atomics, so they can be read without that mutex.
 */
#include "base/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace stage {

namespace {

std::mutex gSinkMutex;
LogSink gSink;
std::atomic<int> gAssertions{0};
// Mirrors whether gSink holds a function, so that emit() can filter without taking the mutex. It
// must be updated together with gSink.
std::atomic<bool> gSinkSet{false};

LogLevel levelFromEnvironment() {
    const char* text = std::getenv("STAGE_LOG_LEVEL");
    if (!text) return LogLevel::kInfo;
    std::string level(text);
    if (level == "debug") return LogLevel::kDebug;
    if (level == "info") return LogLevel::kInfo;
    if (level == "warning") return LogLevel::kWarning;
    if (level == "error") return LogLevel::kError;
    return LogLevel::kDebug;
}

std::atomic<LogLevel> gMinLevel{levelFromEnvironment()};

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::kDebug: return "D";
        case LogLevel::kInfo: return "I";
        case LogLevel::kWarning: return "W";
        case LogLevel::kError: return "E";
        case LogLevel::kAssert: return "A";
    }
    return "?";
}

void emit(LogLevel level, const char* format, va_list args) {
    // A sink set by a test or tool hears every line; the default one only
    // those at or above the minimum level.
    if (level < gMinLevel.load(std::memory_order_relaxed) && !gSinkSet.load(std::memory_order_relaxed)) return;
    // Longer lines are cut to 2047 characters plus the terminator.
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    // Held while the sink runs, so lines from several threads do not overlap in it. A sink must
    // therefore not log or call setLogSink() itself, as the mutex is not recursive.
    std::lock_guard<std::mutex> lock(gSinkMutex);
    if (gSink) {
        gSink(level, buffer);
    } else {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), buffer);
    }
}

}  // namespace

void setMinLogLevel(LogLevel level) { gMinLevel.store(level); }

LogLevel minLogLevel() { return gMinLevel.load(); }

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(gSinkMutex);
    LogSink old = std::move(gSink);
    gSink = std::move(sink);
    gSinkSet.store(static_cast<bool>(gSink));
    return old;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(LogLevel::kDebug, format, args);
    va_end(args);
}

void logAt(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit(level, format, args);
    va_end(args);
}

void assertFailed(const char* message, const char* file, const char* function, int line) {
    // Counted before logging, so a sink that reads assertionCount() already sees this failure.
    ++gAssertions;
    logAt(LogLevel::kAssert, "Assert failed: %s (%s, %s, %d)", message ? message : "", file, function, line);
}

int assertionCount() { return gAssertions.load(); }

}  // namespace stage
