/*
 * Keeps one day number and one score in the settings and counts the score just for that day.
 * Asking for another day answers 0 without erasing what is kept.
 */
#include "DailyBoard.h"

#include "io/UserDefault.h"

namespace daily_board {

int dayOf(std::time_t when) {
    std::tm utc{};
    if (!gmtime_r(&when, &utc)) return 0;
    // tm_year counts from 1900 and tm_mon from 0.
    return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}

int today() { return dayOf(std::time(nullptr)); }

uint64_t stateFor(int day) {
    // As srand48 sets it: the seed's 32 bits above the constant 0x330E.
    return (static_cast<uint64_t>(static_cast<uint32_t>(day)) << 16) | 0x330E;
}

int bestOf(int day) {
    stage::UserDefault* settings = stage::UserDefault::getInstance();
    if (settings->getIntegerForKey(kSettingDay, 0) != day) return 0;
    return settings->getIntegerForKey(kSettingBest, 0);
}

void offer(int day, int score) {
    // A kept best of 0 does not block the write, so a first score of 0 still claims the new day.
    if (score <= bestOf(day) && bestOf(day) > 0) return;
    stage::UserDefault* settings = stage::UserDefault::getInstance();
    settings->setIntegerForKey(kSettingDay, day);
    settings->setIntegerForKey(kSettingBest, score);
    settings->flushInBackground();
}

}  // namespace daily_board
