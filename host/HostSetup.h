#pragma once

#include <string>
#include <vector>

#include "LaunchOptions.h"
#include "platform/sdl/SdlPlatform.h"

// What a desktop program does before it starts the engine, as `options` say.
// `program` is the name the command was started under, for messages.

// Headless, SDL's offscreen video and dummy audio unless the environment names
// other drivers; the data folder made and set as the writable folder; the
// graphics drivers pinned; the host table serving the app's Java classes (no
// Java VM on the desktop), its dialogs drawn in the window (InWindowDialog)
// and its share speaking the game's texts. False, with a line on standard
// error, when the data folder cannot be used.
bool prepareHost(const LaunchOptions& options, const std::string& program);

// The SDL window for `options`, titled `title`: the --window size, and
// headless an unfitted frame without vsync.
stage::SdlWindowOptions windowOptions(const LaunchOptions& options, const char* title);

// Whether the window SDL made can be seen. With no display to reach, SDL falls
// back to its offscreen driver by itself; only when asked for by name does
// that count as a window.
bool windowIsVisible();

// The scripted taps: those of --taps FILE, else those of --tap-every. False,
// with a line on standard error, for a taps file that cannot be read or has a
// bad line.
bool readTaps(const LaunchOptions& options, const std::string& program, std::vector<ScriptedTap>& taps);
