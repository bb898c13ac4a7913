#include "Launcher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "AppDelegate.h"
#include "AutoplayPlatform.h"
#include "GameClient.h"
#include "GameProbe.h"
#include "Globals.h"
#include "HeadlessRun.h"
#include "HostSetup.h"
#include "InWindowDialog.h"
#include "InWindowPlatform.h"
#include "Replay.h"
#include "ReplayRecord.h"
#include "io/FileUtils.h"
#include "io/UserDefault.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/Renderer.h"
#include "run/Director.h"

namespace {

// The app delegate with the command line's settings stored before start-up
// and its run-only choices applied once start-up is over, before the first frame.
class SeededAppDelegate : public AppDelegate {
public:
    SeededAppDelegate(stage::Renderer* renderer, const LaunchOptions& options, const ReplayRecord* replay)
        : AppDelegate(renderer), options(options), replay(replay) {}
    bool applicationDidFinishLaunching() override {
        storeLaunchSettings(options);
        const bool launched = AppDelegate::applicationDidFinishLaunching();
        applyLaunchOptions(options);
        // A headless report must match the recorded run's, so only a replay
        // that is watched shows its badge and taps.
        if (replay) Replay::shared()->startPlayback(*replay, !(options.headless && options.report));
        if (options.daily) Replay::shared()->queueDailyBoard();
        return launched;
    }

private:
    const LaunchOptions& options;
    const ReplayRecord* replay;
};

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

int runWindowed(const LaunchOptions& options, const std::string& program, const ReplayRecord* replay) {
    stage::SdlPlatform platform;
    const bool opened = platform.init(windowOptions(options, "Tobble"));
    if (!opened || !windowIsVisible()) {
        std::fprintf(stderr,
                     "%s: there is no display to open the game's window on (%s).\n"
                     "To play without a display, headless:\n  %s\n",
                     program.c_str(), opened ? "no video driver but the offscreen one" : SDL_GetError(),
                     headlessExample(program).c_str());
        return 1;
    }
    stage::Renderer renderer;
    SeededAppDelegate app(&renderer, options, replay);
    InWindowPlatform inWindow(&platform);
    AutoplayPlatform autoplay(&inWindow);
    const int result = options.autoplay ? app.run(autoplay) : app.run(inWindow);
    InWindowDialog::purgeShared();
    stage::Director::getInstance()->setRenderer(nullptr);
    return result;
}

int runHeadless(const LaunchOptions& options, const std::string& program, FrameListener* watcher,
                const ReplayRecord* replay) {
    HeadlessRun run(options, program);
    if (const int failed = run.open("Tobble", false)) return failed;
    ScriptedPlatform& platform = run.getPlatform();
    GameProbe probe;
    platform.setFrameListener(&probe);
    probe.setWatcher(watcher);
    // Dialogs headless as in the window: drawn, answered by the scripted taps.
    InWindowPlatform inWindow(&platform);
    AutoplayPlatform autoplay(&inWindow);

    SeededAppDelegate app(run.getRenderer(), options, replay);
    int result = options.autoplay ? app.run(autoplay, run.getFrames()) : app.run(inWindow, run.getFrames());

    RunReport report = probe.snapshot();
    report.frames = platform.getPresentCount();
    report.draws = run.getLastFrameCounters().drawCalls;
    report.quads = run.getLastFrameCounters().quads;
    if (!run.writeScreenshot()) result = 1;
    if (options.report) {
        std::fflush(stderr);
        std::printf("%s\n", report.toJson().c_str());
        std::fflush(stdout);
    }
    InWindowDialog::purgeShared();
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
    // The play simulation steps at the frame interval whatever the display's
    // rate, so that a run's taps by step make the same run again.
    stage::Director::getInstance()->setFixedStep(true);
    // Start-up turns the figures off; the command line has the last word.
    if (options.stats) stage::Director::getInstance()->setDisplayStats(true);
    // The switch, not the volume: the sound button then shows the state the
    // player hears, and turning it on gives sound again.
    if (options.mute && game) game->musicOn = false;
}

int runLauncher(const LaunchOptions& given, const std::string& program, FrameListener* watcher) {
    LaunchOptions options = given;
    ReplayRecord record;
    const ReplayRecord* replay = nullptr;
    if (!options.replay.empty()) {
        // Read before anything starts: a code that cannot be played plays nothing and stores nothing.
        std::string error;
        if (!readReplayArgument(options.replay, record, error)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 2;
        }
        replay = &record;
        // Headless, as long as the recorded run's session was, unless asked otherwise.
        if (!options.secondsGiven)
            options.seconds = std::min(LaunchOptions::kMaxSeconds, (double(record.startStep) + double(record.length)) *
                                                                       LaunchOptions::kFrameSeconds);
    }
    if (!prepareHost(options, program)) return 2;
    if (!assetsFound(program)) return 1;
    const int result =
        options.headless ? runHeadless(options, program, watcher, replay) : runWindowed(options, program, replay);
    Replay::purgeShared();
    return result;
}
