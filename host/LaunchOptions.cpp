/*
 * Turns the command line, taps files and replay arguments into checked values, and reports what is
 * wrong as text instead of printing it. parseLaunchOptions walks the flags once, checking each
 * value as it is read, and afterwards checks combinations, so the order of flags does not matter
 * to those rules. Taps come from parseTaps or tapsEvery, both in time order. The two number
 * readers accept a whole word or nothing, which keeps the command line and the taps file equally
 * strict.
 */
#include "LaunchOptions.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Data/LocalizedString.h"
#include "ReplayRecord.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// A finite number with nothing before or after it.
bool readNumber(const char* text, double& value) {
    // strtod would skip leading blanks, so they are refused here. The cast matters because isspace
    // is undefined for negative char values.
    if (!text || !*text || std::isspace(static_cast<unsigned char>(*text))) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    // Refuses trailing text such as '1.5s', values out of range such as 1e999, and the words 'inf'
    // and 'nan', which strtod accepts. `value` is written only on success.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// A whole number in decimal, nothing before or after it.
bool readInteger(const char* text, long& value) {
    if (!text || !*text || std::isspace(static_cast<unsigned char>(*text))) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    // A sign is allowed, so -5 passes, but '1.0' and '0x10' stop at the '.' and the 'x' and are
    // refused. Without the ERANGE test an overflowing number would be taken as the largest long.
    if (end == text || *end != '\0' || errno == ERANGE) return false;
    value = v;
    return true;
}

std::string trimmed(const std::string& line) {
    // Includes the carriage return, so taps files with Windows line ends read the same.
    const char* space = " \t\r\n";
    const size_t first = line.find_first_not_of(space);
    if (first == std::string::npos) return std::string();
    return line.substr(first, line.find_last_not_of(space) - first + 1);
}

}  // namespace

LaunchParse parseLaunchOptions(int argc, const char* const* argv, LaunchOptions& options, std::string& error) {
    // Starts from the defaults, so nothing is left from an earlier parse. On kError the options
    // are part-filled and can even hold the refused number, so they must not be used.
    options = LaunchOptions();
    error.clear();
    // Flags that mean something only in a headless run, for the check at the end.
    const char* headlessOnly = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i] ? argv[i] : "";
        // The value of a flag that takes one; null when it is missing.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc || !argv[i + 1]) return nullptr;
            const char* v = argv[i + 1];
            // A word starting with two dashes is taken as the next flag: '--data-dir --mute' is a
            // missing folder. One dash is fine, so '--seed -5' works. The index moves on only when
            // a value is really taken.
            if (std::strncmp(v, "--", 2) == 0) return nullptr;
            ++i;
            return v;
        };
        auto fail = [&](const std::string& why) {
            error = why;
            return LaunchParse::kError;
        };
        // Returns at once, so later arguments go unchecked, while a mistake before it is still
        // reported.
        if (flag == "--help" || flag == "-h") return LaunchParse::kHelp;
        if (flag == "--window") {
            const char* v = value();
            if (!v || !stage::SdlPlatform::parseWindowSize(v, options.windowWidth, options.windowHeight))
                return fail("--window wants WIDTHxHEIGHT, each from 1 to 8192 pixels (for example 480x800)");
        } else if (flag == "--data-dir") {
            const char* v = value();
            if (!v || !*v) return fail("--data-dir wants a folder");
            options.dataDir = v;
        } else if (flag == "--seed") {
            const char* v = value();
            if (!v || !readInteger(v, options.seed)) return fail("--seed wants a whole number");
            options.hasSeed = true;
        } else if (flag == "--mute") {
            options.mute = true;
        } else if (flag == "--autoplay") {
            options.autoplay = true;
        } else if (flag == "--lang") {
            const char* v = value();
            if (!v || languageForCode(v) < 0) return fail("--lang wants en, vi or id");
            options.language = v;
        } else if (flag == "--stats") {
            options.stats = true;
        } else if (flag == "--replay") {
            const char* v = value();
            if (!v || !*v) return fail("--replay wants a replay code or a file holding one");
            options.replay = v;
        } else if (flag == "--daily") {
            options.daily = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--seconds") {
            const char* v = value();
            if (!v || !readNumber(v, options.seconds) || !(options.seconds > 0) ||
                options.seconds > LaunchOptions::kMaxSeconds)
                return fail("--seconds wants a number of seconds above 0 and at most 86400");
            options.secondsGiven = true;
            headlessOnly = "--seconds";
        } else if (flag == "--tap-every") {
            // The 1e-9 leaves room for a rounded 1/60: 0.016666666 passes, 0.01666 does not.
            const char* v = value();
            // A tap is pressed and released within one frame, so one a frame is the most there can be.
            if (!v || !readNumber(v, options.tapEvery) || options.tapEvery < LaunchOptions::kFrameSeconds - 1e-9)
                return fail("--tap-every wants a number of seconds of at least one frame (1/60 s)");
            headlessOnly = "--tap-every";
        } else if (flag == "--taps") {
            const char* v = value();
            if (!v || !*v) return fail("--taps wants a file of taps");
            options.tapsFile = v;
            headlessOnly = "--taps";
        } else if (flag == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return fail("--screenshot wants a file name for the picture");
            options.screenshot = v;
            headlessOnly = "--screenshot";
        } else if (flag == "--report") {
            options.report = true;
            headlessOnly = "--report";
        } else {
            return fail("unknown argument '" + flag + "'");
        }
    }
    // Checked after the loop because --headless may come after the flags that need it. With
    // several such flags, the message names the last one given.
    if (headlessOnly && !options.headless) {
        error = std::string(headlessOnly) + " works only with --headless";
        return LaunchParse::kError;
    }
    // An accepted interval is about a frame or longer, so a value above 0 means that --tap-every
    // was used.
    if (options.tapEvery > 0 && !options.tapsFile.empty()) {
        error = "--tap-every and --taps cannot be used together";
        return LaunchParse::kError;
    }
    if (!options.replay.empty() && options.daily) {
        error = "--replay plays a recorded board: it cannot be used with --daily";
        return LaunchParse::kError;
    }
    if (!options.replay.empty() && (options.autoplay || options.tapEvery > 0 || !options.tapsFile.empty())) {
        error = "--replay plays the recorded taps: it cannot be used with --autoplay, --tap-every or --taps";
        return LaunchParse::kError;
    }
    if (options.autoplay && (options.tapEvery > 0 || !options.tapsFile.empty())) {
        error = "--autoplay plays by itself: it cannot be used with --tap-every or --taps";
        return LaunchParse::kError;
    }
    return LaunchParse::kRun;
}

// The defaults and the languages are written out by hand in this text, as the limits are in the
// error messages above, so a change to the options or checks has to be repeated here.
std::string launchUsage(const std::string& program) {
    return "usage: " + program +
           " [--window WxH] [--data-dir DIR] [--seed N] [--mute] [--lang en|vi|id] [--stats] [--autoplay] [--daily]\n"
           "       " +
           program +
           " [--headless [--report] [--screenshot FILE]] --replay CODE|FILE [...]\n"
           "       " +
           program +
           " --headless [--seconds S] [--tap-every S | --taps FILE] [--screenshot FILE] [--report] [...]\n"
           "  --window WxH       window size in pixels (default 480x800)\n"
           "  --data-dir DIR     writable folder for the settings and the screenshot\n"
           "  --seed N           seed of the random source (default: the time)\n"
           "  --mute             start with the game's sound switched off\n"
           "  --lang L           language of the texts: en (default), vi or id; kept for later runs\n"
           "  --autoplay         the autopilot plays, starting a new game after each run\n"
           "  --daily            the first run plays the board of the day (the same for everyone today)\n"
           "  --replay CODE|FILE plays back a recorded run (a code, or a file holding one);\n"
           "                     headless, as long as the run was recorded unless --seconds says\n"
           "  --stats            frame figures in a corner (F3 in the window toggles them)\n"
           "  --headless         no display or sound card; simulated time in 1/60 s steps\n"
           "  --seconds S        simulated seconds (default 10)\n"
           "  --tap-every S      a tap at the centre of the screen every S seconds\n"
           "  --taps FILE        taps listed in FILE, one a line: 't' (seconds; at the centre) or\n"
           "                     't x y' (at window pixels x y, from the top left)\n"
           "  --screenshot FILE  write the last frame as a PNG picture\n"
           "  --report           print a JSON summary as the last line of output\n";
}

// In this example the taps run from 0.4 s to 19.6 s, 49 in all, since one at the very end of the
// run is left out.
std::string headlessExample(const std::string& program) {
    return program + " --headless --seconds 20 --tap-every 0.4 --report --screenshot /tmp/tobble.png";
}

bool parseTaps(const std::string& text, int width, int height, std::vector<ScriptedTap>& out, std::string& error) {
    out.clear();
    error.clear();
    size_t start = 0;
    int lineNumber = 0;
    // `start` may equal the size, which gives the last, possibly empty line a pass of its own; it
    // then moves one past the end and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++lineNumber;
        const std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        // Skipped lines have already been counted, so the number in an error matches the line in
        // the file.
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": '" + line.substr(0, 40) + "' " + why;
            // A bad line drops the taps read before it, so the caller gets the whole list or none.
            out.clear();
            return false;
        };
        std::vector<std::string> words;
        for (size_t at = 0; at < line.size();) {
            const size_t from = line.find_first_not_of(" \t", at);
            if (from == std::string::npos) break;
            // Without a further blank the search gives npos, the largest size_t, and min turns
            // that into the line's end. '0.5 100 200' splits at 0-3, 4-7 and 8-11.
            const size_t to = std::min(line.find_first_of(" \t", from), line.size());
            words.push_back(line.substr(from, to - from));
            at = to;
        }
        ScriptedTap tap;
        // Two words are refused, since an x without a y names no point.
        if ((words.size() != 1 && words.size() != 3) || !readNumber(words[0].c_str(), tap.time) || tap.time < 0 ||
            tap.time > LaunchOptions::kMaxSeconds)
            return fail("is not a time in seconds from 0 to 86400, alone or followed by x y");
        if (words.size() == 3) {
            double x = 0, y = 0;
            // Positions count from 0, so the width and height themselves lie outside: in a 480x800
            // window 479 is accepted for x and 480 is not.
            if (!readNumber(words[1].c_str(), x) || !readNumber(words[2].c_str(), y) || x < 0 || y < 0 || x >= width ||
                y >= height)
                return fail("names no point inside the " + std::to_string(width) + "x" + std::to_string(height) +
                            " window");
            tap.atCentre = false;
            tap.x = static_cast<float>(x);
            tap.y = static_cast<float>(y);
        }
        out.push_back(tap);
    }
    // The file may list taps in any order; a stable sort keeps taps with equal times as they were
    // written.
    std::stable_sort(out.begin(), out.end(),
                     [](const ScriptedTap& a, const ScriptedTap& b) { return a.time < b.time; });
    return true;
}

bool readReplayArgument(const std::string& argument, ReplayRecord& out, std::string& error) {
    error.clear();
    std::string text = argument;
    std::error_code ignored;
    // A code never holds '/' or '.', so an argument with either, or that names a file, is a file.
    const bool isFile =
        std::filesystem::is_regular_file(argument, ignored) || argument.find_first_of("/.") != std::string::npos;
    // A path that does not exist still comes in here if it has a '/' or '.', so the message is
    // about the file and not about a malformed code.
    if (isFile) {
        std::ifstream in;
        if (std::filesystem::is_regular_file(argument, ignored)) in.open(argument, std::ios::binary);
        std::stringstream content;
        // One byte past the longest code is enough to tell that it is too long.
        if (in) {
            std::string chunk(4 * ReplayRecord::kMaxCodeChars + 1, '\0');
            // A shorter file makes the read hit the end, which sets eof and fail but not bad, so
            // it is no error. gcount then trims the buffer to the bytes that arrived.
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            chunk.resize(static_cast<size_t>(in.gcount()));
            content << chunk;
        }
        if (!in.is_open() || in.bad()) {
            error = "cannot read the replay file '" + argument + "'";
            return false;
        }
        text = content.str();
    }
    const ReplayCodeError result = decodeReplay(text, out);
    if (result != ReplayCodeError::kNone) {
        // The file is named only when there was one; a code typed on the command line gets the
        // bare message.
        error = std::string(replayCodeMessage(result)) + (isFile ? " (in '" + argument + "')" : "");
        return false;
    }
    return true;
}

std::vector<ScriptedTap> tapsEvery(double every, double seconds) {
    std::vector<ScriptedTap> taps;
    // Written as negated comparisons so that NaN also gives an empty list, as zero and negative
    // values do; otherwise the loop below might never reach its end.
    if (!(every > 0) || !(seconds > 0)) return taps;
    // Multiples rather than a running sum, so the thousandth tap is not late.
    for (long k = 1;; ++k) {
        ScriptedTap tap;
        tap.time = every * static_cast<double>(k);
        // A tap due at the end of the run is left out, with 1e-9 to absorb rounding: every 2.5 s
        // for 10 s gives 2.5, 5 and 7.5. The first comes after one full interval, not at 0.
        if (tap.time >= seconds - 1e-9) break;
        taps.push_back(tap);
    }
    return taps;
}
