#include "Launcher.h"

#include <strings.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "AppDelegate.h"
#include "AutoplayPlatform.h"
#include "FrameCapture.h"
#include "GameClient.h"
#include "GameProbe.h"
#include "Globals.h"
#include "Platform/DesktopHost.h"
#include "ScriptedPlatform.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "io/UserDefault.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/DriverPinning.h"
#include "render/Renderer.h"
#include "run/Director.h"

namespace {

// The app delegate with the command line's settings stored before start-up
// and its run-only choices applied once start-up is over, before the first frame.
class SeededAppDelegate : public AppDelegate {
public:
    SeededAppDelegate(stage::Renderer* renderer, const LaunchOptions& options)
        : AppDelegate(renderer), options(options) {}
    bool applicationDidFinishLaunching() override {
        storeLaunchSettings(options);
        const bool launched = AppDelegate::applicationDidFinishLaunching();
        applyLaunchOptions(options);
        return launched;
    }

private:
    const LaunchOptions& options;
};

bool prepareDataFolder(const LaunchOptions& options, const std::string& program) {
    if (options.dataDir.empty()) return true;
    stage::FileUtils* files = stage::FileUtils::getInstance();
    if (!files->createDirectory(options.dataDir)) {
        std::fprintf(stderr, "%s: cannot use '%s' as the data folder\n", program.c_str(), options.dataDir.c_str());
        return false;
    }
    files->setWritablePath(options.dataDir);
    return true;
}

// The game cannot start without its assets; say where they were looked for
// rather than play an empty screen.
bool assetsFound(const std::string& program) {
    stage::FileUtils* files = stage::FileUtils::getInstance();
    const std::string& root = files->getResourceRoot();
    if (files->isFileExist(root + GameClient::kShaderNormalFile)) return true;
    std::error_code ignored;
    const std::string where = std::filesystem::absolute(root, ignored).string();
    std::fprintf(stderr,
                 "%s: the game's assets are not in '%s' (no %s there)%s; set STAGE_RESOURCE_ROOT to the "
                 "checkout's assets folder\n",
                 program.c_str(), where.c_str(), GameClient::kShaderNormalFile,
                 std::getenv("STAGE_RESOURCE_ROOT") ? ", the folder STAGE_RESOURCE_ROOT names"
                                                    : ", nor in an 'assets' folder beside the program or above it");
    return false;
}

bool readTaps(const LaunchOptions& options, const std::string& program, std::vector<ScriptedTap>& taps) {
    if (options.tapsFile.empty()) {
        taps = tapsEvery(options.tapEvery, options.seconds);
        return true;
    }
    std::error_code ignored;
    std::ifstream in;
    if (std::filesystem::is_regular_file(options.tapsFile, ignored)) in.open(options.tapsFile, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "%s: cannot read the taps file '%s'\n", program.c_str(), options.tapsFile.c_str());
        return false;
    }
    std::string error;
    if (!parseTaps(text.str(), options.windowWidth, options.windowHeight, taps, error)) {
        std::fprintf(stderr, "%s: taps file '%s', %s\n", program.c_str(), options.tapsFile.c_str(), error.c_str());
        return false;
    }
    return true;
}

stage::SdlWindowOptions windowOptions(const LaunchOptions& options) {
    stage::SdlWindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.title = "tobble";
    if (options.headless) {
        window.fitToScreen = false;
        window.vsync = false;
    }
    return window;
}

// Whether the window SDL made can be seen. With no display to reach, SDL falls
// back to its offscreen driver on its own; only asked for by name is that a window.
bool windowIsVisible() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && strcasecmp(asked, driver) == 0;
}

int runWindowed(const LaunchOptions& options, const std::string& program) {
    stage::SdlPlatform platform;
    const bool opened = platform.init(windowOptions(options));
    if (!opened || !windowIsVisible()) {
        std::fprintf(stderr,
                     "%s: there is no display to open the game's window on (%s).\n"
                     "To play without a display, headless:\n  %s\n",
                     program.c_str(), opened ? "no video driver but the offscreen one" : SDL_GetError(),
                     headlessExample(program).c_str());
        return 1;
    }
    stage::Renderer renderer;
    SeededAppDelegate app(&renderer, options);
    AutoplayPlatform autoplay(&platform);
    const int result = options.autoplay ? app.run(autoplay) : app.run(platform);
    stage::Director::getInstance()->setRenderer(nullptr);
    return result;
}

int runHeadless(const LaunchOptions& options, const std::string& program, FrameListener* watcher) {
    std::vector<ScriptedTap> taps;
    if (!readTaps(options, program, taps)) return 2;

    stage::SdlPlatform display;
    const bool drawing = display.init(windowOptions(options));
    if (!drawing)
        stage::logAt(stage::LogLevel::kWarning, "headless: no GL ES 2 context (%s); frames are not drawn",
                     SDL_GetError());
    const stage::Size frame =
        drawing ? display.getFrameSize() : stage::Size(float(options.windowWidth), float(options.windowHeight));
    ScriptedPlatform platform(frame, std::move(taps), drawing ? &display : nullptr);
    GameProbe probe;
    platform.setFrameListener(&probe);
    probe.setWatcher(watcher);
    AutoplayPlatform autoplay(&platform);

    stage::Renderer renderer;
    SeededAppDelegate app(drawing ? &renderer : nullptr, options);
    const auto frames = static_cast<unsigned long>(std::llround(options.seconds / LaunchOptions::kFrameSeconds));
    int result =
        options.autoplay ? app.run(autoplay, frames == 0 ? 1 : frames) : app.run(platform, frames == 0 ? 1 : frames);

    stage::Director* director = stage::Director::getInstance();
    RunReport report = probe.snapshot();
    report.frames = platform.getPresentCount();
    report.draws = renderer.getLastFrameCounters().drawCalls;
    report.quads = renderer.getLastFrameCounters().quads;

    if (!options.screenshot.empty()) {
        if (!drawing || !director->getRunningScene()) {
            std::fprintf(stderr, "%s: no frame to write to '%s'%s\n", program.c_str(), options.screenshot.c_str(),
                         drawing ? " (the game had quit)" : " (nothing was drawn)");
            result = 1;
        } else if (!saveScenePng(renderer, director->getRunningScene(), options.screenshot)) {
            std::fprintf(stderr, "%s: cannot write the screenshot '%s'\n", program.c_str(), options.screenshot.c_str());
            result = 1;
        }
    }
    director->setRenderer(nullptr);
    director->setPlatform(nullptr);
    if (options.report) {
        std::fflush(stderr);
        std::printf("%s\n", report.toJson().c_str());
        std::fflush(stdout);
    }
    return result;
}

}  // namespace

void storeLaunchSettings(const LaunchOptions& options) {
    if (options.language.empty()) return;
    stage::UserDefault* settings = stage::UserDefault::getInstance();
    settings->setStringForKey(GameClient::kSettingLanguage, options.language);
    settings->flush();
}

void applyLaunchOptions(const LaunchOptions& options) {
    if (options.hasSeed) srand48(options.seed);
    // Start-up turns the figures off; the command line has the last word.
    if (options.stats) stage::Director::getInstance()->setDisplayStats(true);
    // The switch, not the volume: the sound button then shows the state the
    // player hears, and turning it on gives sound again.
    if (options.mute && game) game->musicOn = false;
}

int runLauncher(const LaunchOptions& options, const std::string& program, FrameListener* watcher) {
    if (options.headless) {
        // Set before SDL starts; a driver the environment names wins.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (!prepareDataFolder(options, program)) return 2;
    if (!assetsFound(program)) return 1;
    stage::pinGraphicsDrivers();
    // No Java VM on the desktop: the host table serves the app's Java classes.
    DesktopHost::install();
    return options.headless ? runHeadless(options, program, watcher) : runWindowed(options, program);
}
