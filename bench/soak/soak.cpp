// The soak: the game played headless on autoplay for a simulated hour (or
// --seconds S), with a report of how it went and a verdict on what must hold
// over a long run: resident memory flat once warmed up, and the column of
// obstacles bounded. Not a benchmark of speed; frame times are reported only
// to show stalls.
//
//   bench_soak [--seconds S] [--seed N] [--max-growth-mb M] [--max-obstacles K]
//
// Prints one JSON line; exits 0 when memory stayed flat and the obstacle count
// bounded, 1 when not, 2 for bad arguments.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "GUIGame.h"
#include "GUIManager.h"
#include "Globals.h"
#include "LaunchOptions.h"
#include "Launcher.h"
#include "ScriptedPlatform.h"

namespace {

// Resident memory of this process in MB.
double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Watches every frame: wall time between frames, the obstacles alive, the
// best score, and resident memory at the start, once warmed up, and at the end.
class SoakWatch : public FrameListener {
public:
    SoakWatch(long frames, long warmFrames) : _frames(frames), _warmFrames(warmFrames) {}

    void onFrameShown() override {
        const auto now = std::chrono::steady_clock::now();
        ++_shown;
        if (_shown == 1) rssStart = residentMB();
        if (_shown == _warmFrames) rssWarm = residentMB();
        if (_shown > 1 && _shown > _warmFrames / 4) {  // start-up loads assets; not a frame of play
            const double ms = std::chrono::duration<double, std::milli>(now - _last).count();
            worstFrameMs = std::max(worstFrameMs, ms);
        }
        _last = now;
        if (game) {
            const GUIGame* screen = GUIManager::getInstance()->guiGame;
            if (screen) {
                mostObstacles = std::max(mostObstacles, screen->obstacles.size());
                bestScore = std::max(bestScore, screen->score);
            }
        }
        if (_shown % (60 * 60 * 5) == 0)  // every five simulated minutes
            std::fprintf(stderr, "soak: %ld of %ld frames, %.0f MB, best %d\n", _shown, _frames, residentMB(),
                         bestScore);
        if (_shown == _frames) rssEnd = residentMB();
    }

    double rssStart = 0, rssWarm = 0, rssEnd = 0;
    double worstFrameMs = 0;
    size_t mostObstacles = 0;
    int bestScore = 0;

private:
    long _frames;
    long _warmFrames;
    long _shown = 0;
    std::chrono::steady_clock::time_point _last;
};

// Catches the launcher's own report line, for the runs ended.
int runsFrom(const std::string& json) {
    const char* key = "\"runs\":";
    const size_t at = json.find(key);
    return at == std::string::npos ? -1 : std::atoi(json.c_str() + at + std::strlen(key));
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3600;
    long seed = 1;
    double maxGrowthMB = 64;
    long maxObstacles = 12;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) {
            std::fprintf(stderr, "bench_soak: %s wants a value\n", flag.c_str());
            return 2;
        }
        ++i;
        if (flag == "--seconds") {
            seconds = std::atof(value);
        } else if (flag == "--seed") {
            seed = std::atol(value);
        } else if (flag == "--max-growth-mb") {
            maxGrowthMB = std::atof(value);
        } else if (flag == "--max-obstacles") {
            maxObstacles = std::atol(value);
        } else {
            std::fprintf(stderr, "bench_soak: unknown argument '%s'\n", flag.c_str());
            return 2;
        }
    }
    if (!(seconds >= 10) || seconds > LaunchOptions::kMaxSeconds) {
        std::fprintf(stderr, "bench_soak: --seconds wants 10 to 86400\n");
        return 2;
    }

    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("tobble_soak_" + std::to_string(::getpid()));
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.mute = true;
    options.seconds = seconds;
    options.hasSeed = true;
    options.seed = seed;
    options.report = true;
    options.dataDir = data.string();
    const long frames = std::lround(seconds / LaunchOptions::kFrameSeconds);
    // Warmed up after a third of the run: caches filled, every obstacle kind seen.
    SoakWatch watch(frames, std::max(60L, frames / 3));

    // The launcher prints its report on standard output; keep it for the runs.
    std::fflush(stdout);
    char reportFile[] = "/tmp/tobble_soak_report_XXXXXX";
    const int reportFd = mkstemp(reportFile);
    const int savedStdout = dup(STDOUT_FILENO);
    if (reportFd >= 0) dup2(reportFd, STDOUT_FILENO);
    const int result = runLauncher(options, "bench_soak", &watch);
    std::fflush(stdout);
    if (reportFd >= 0) {
        dup2(savedStdout, STDOUT_FILENO);
        close(reportFd);
    }
    close(savedStdout);
    std::string report;
    {
        std::ifstream in(reportFile);
        std::getline(in, report);
    }
    std::remove(reportFile);
    std::filesystem::remove_all(data);

    const double growth = watch.rssEnd - watch.rssWarm;
    const bool flat = growth <= maxGrowthMB;
    const bool bounded = static_cast<long>(watch.mostObstacles) <= maxObstacles;
    std::printf(
        "{\"seconds\":%.0f,\"runs\":%d,\"best\":%d,\"mostObstacles\":%zu,\"rssStartMB\":%.1f,\"rssWarmMB\":%.1f,"
        "\"rssEndMB\":%.1f,\"worstFrameMs\":%.2f,\"flat\":%s,\"bounded\":%s}\n",
        seconds, runsFrom(report), watch.bestScore, watch.mostObstacles, watch.rssStart, watch.rssWarm, watch.rssEnd,
        watch.worstFrameMs, flat ? "true" : "false", bounded ? "true" : "false");
    if (result != 0) {
        std::fprintf(stderr, "bench_soak: the game did not run (exit %d)\n", result);
        return 1;
    }
    if (!flat) std::fprintf(stderr, "bench_soak: resident memory grew %.1f MB after warming up\n", growth);
    if (!bounded) std::fprintf(stderr, "bench_soak: %zu obstacles alive at once\n", watch.mostObstacles);
    return flat && bounded ? 0 : 1;
}
