#pragma once

#include <cstdint>
#include <ctime>

// The board of the day: one random state for every player on a day (UTC),
// from the date, and its own best score kept beside the normal best (one day
// at a time: a new day's first score starts it again).
namespace daily_board {

// Settings keys: the day the kept best belongs to (YYYYMMDD) and that best.
inline constexpr const char* kSettingDay = "daily_day";
inline constexpr const char* kSettingBest = "daily_best";

// The UTC date of `when` as YYYYMMDD; 0 when the clock gives none.
int dayOf(std::time_t when);
// Today's, from the clock.
int today();
// The random source's state for `day`: what seeding it with the number YYYYMMDD gives.
uint64_t stateFor(int day);
// The best score of `day` kept in the settings; 0 when the kept one is of another day.
int bestOf(int day);
// Keeps `score` as the best of `day` when it beats what is kept; the disk is written off the frame's thread.
void offer(int day, int score);

}  // namespace daily_board
