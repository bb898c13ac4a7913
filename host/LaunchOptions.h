#pragma once

#include <string>
#include <vector>

// One scripted tap of a headless run: a press and release at `time` seconds,
// at (x, y) in window pixels (origin top left) or at the window's centre.
struct ScriptedTap {
    double time = 0;
    bool atCentre = true;
    float x = 0;
    float y = 0;
};

// What the command line of `tobble` asks for. Plain value.
struct LaunchOptions {
    // --window WxH: the window (or, headless, the offscreen frame) in pixels.
    int windowWidth = 480;
    int windowHeight = 800;
    // --data-dir DIR: the writable folder (settings, screenshot); empty: the default one.
    std::string dataDir;
    // --seed N: the random source's seed; without it the game seeds with the time.
    bool hasSeed = false;
    long seed = 0;
    // --mute: the game's sound switch starts off for this run (the stored
    // setting is left alone; the sound button can still turn it on).
    bool mute = false;
    // --lang en|vi|id: the language of the texts, stored as the language
    // setting; empty: the stored setting (English by default).
    std::string language;
    // --stats: the frame figures in a corner (F3 toggles them in the window).
    bool stats = false;
    // --autoplay: the autopilot plays, pressing New Game after each run (headless or in a window).
    bool autoplay = false;

    // --replay CODE|FILE: plays back the run of a replay code (or of the file
    // holding one), in the window or headless; empty: none.
    std::string replay;
    // --daily: the first run plays the board of the day (UTC).
    bool daily = false;

    // --headless: no display and no sound card needed; simulated time.
    bool headless = false;
    // --seconds S: simulated seconds, stepped at a fixed 1/60 s.
    double seconds = kDefaultSeconds;
    // Whether --seconds was given (a headless replay otherwise runs as long as its run was recorded).
    bool secondsGiven = false;
    // --tap-every S: a tap every S seconds (at S, 2S, ...); 0: none.
    double tapEvery = 0;
    // --taps FILE: taps, one per line, "t" or "t x y"; empty: none.
    std::string tapsFile;
    // --screenshot FILE: a PNG of the last frame; empty: none.
    std::string screenshot;
    // --report: one JSON object as the last line of standard output.
    bool report = false;

    static constexpr double kDefaultSeconds = 10;
    static constexpr double kMaxSeconds = 86400;
    static constexpr double kFrameSeconds = 1.0 / 60;
};

enum class LaunchParse { kRun, kHelp, kError };

// Reads argv[1] to argv[argc - 1] into `options` (defaults first). kHelp for
// --help or -h; kError with a one-line reason in `error` for an unknown flag, a
// missing or bad value, a headless-only flag without --headless, or taps
// asked for together with --autoplay or --replay.
LaunchParse parseLaunchOptions(int argc, const char* const* argv, LaunchOptions& options, std::string& error);

// The usage text, `program` being the name to show.
std::string launchUsage(const std::string& program);

// The headless command that plays a short demo, for when there is no display.
std::string headlessExample(const std::string& program);

// Reads the text of a --taps file: per line a time in seconds (a number of at
// least 0), alone (a tap at the centre) or followed by the point x y in window
// pixels, inside a window of `width` x `height`; blank lines and lines starting
// with '#' are skipped. `out` gets the taps by time (one time keeps the file's
// order). False with "line N: ..." in `error` otherwise.
bool parseTaps(const std::string& text, int width, int height, std::vector<ScriptedTap>& out, std::string& error);

// Reads --replay's argument: the code itself, or the name of a file holding
// one (surrounding spaces and line breaks ignored). False, with one line in
// `error`, for a file that cannot be read or a code that cannot be played
// (another format version, damaged, too long).
struct ReplayRecord;
bool readReplayArgument(const std::string& argument, ReplayRecord& out, std::string& error);

// The taps of --tap-every `every` within `seconds`, at the centre: every,
// 2 every, ... below `seconds`.
std::vector<ScriptedTap> tapsEvery(double every, double seconds);
