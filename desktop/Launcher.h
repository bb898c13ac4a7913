#pragma once

#include <string>

#include "FrameListener.h"
#include "LaunchOptions.h"

// Runs the game as `options` say: in a window over SDL, or headless (SDL's
// offscreen video and dummy audio unless the environment names other drivers,
// simulated time, scripted taps, optional screenshot and report). `program` is
// the name the command was started under, for messages. Returns the exit code:
// 0 when the run went as asked, 1 when it could not start (no assets found:
// one line naming where it looked) or its screenshot could not be written, 2
// for a bad taps file or data folder. Headless, `watcher` (may be null, not
// owned) hears of every frame shown, after the run report's own probe.
int runLauncher(const LaunchOptions& options, const std::string& program, FrameListener* watcher = nullptr);

// Before start-up: stores what the command line sets for later runs too (the
// language under GameClient::kSettingLanguage).
void storeLaunchSettings(const LaunchOptions& options);
// Once start-up is over, before the first frame: the seed of the random source,
// --stats, and --mute turning the game's sound switch off for this run only.
void applyLaunchOptions(const LaunchOptions& options);
