#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One input of a recorded run that changes what the run does: a hop, or the
// pause or resume button (they alternate, so one kind serves both).
struct ReplayEvent {
    enum Kind : uint8_t { kHop = 0, kPauseToggle = 1 };
    uint32_t step = 0;  // simulation steps from the run's start, before which it came
    Kind kind = kHop;
};

// Everything a run needs to be played again exactly: the random source's
// 48-bit state at its start, the play area in design units (the obstacles are
// placed at fractions of it), where in its session it began, its length, and
// its inputs by step. Plain value.
struct ReplayRecord {
    static constexpr uint8_t kVersion = 1;
    // Limits of a code: about an hour of play, or taps far beyond what a
    // player makes in it (a run may begin at any point of its session).
    static constexpr uint32_t kMaxSteps = 60 * 60 * 60;
    static constexpr size_t kMaxEvents = 20000;
    static constexpr size_t kMaxCodeChars = 40000;

    uint64_t randomState = 0;
    float width = 0;
    float height = 0;
    uint32_t startStep = 0;     // steps of its session before the run began
    uint32_t length = 0;        // steps from the run's start to the end of the record
    bool daily = false;         // a board of the day
    bool betweenSteps = false;  // begun by input between steps (a button), not inside one
    std::vector<ReplayEvent> events;

    bool operator==(const ReplayRecord& other) const;
};

// Why a code could not be read.
enum class ReplayCodeError { kNone, kEmpty, kTooLong, kNotACode, kDamaged, kOtherVersion, kBadContent };

// The record as a short URL-safe code (letters, digits, '-' and '_'): a
// format version, the record, a CRC-32 of both. Empty when the record is
// beyond the limits above or does not hold together (events out of order or
// past its length, a play area that is not a size).
std::string encodeReplay(const ReplayRecord& record);

// Reads a code (surrounding spaces and line breaks ignored) into `out`.
// kNone on success; otherwise `out` is left empty and the error says why.
ReplayCodeError decodeReplay(const std::string& code, ReplayRecord& out);

// One sentence for the player on why a code was refused.
const char* replayCodeMessage(ReplayCodeError error);
