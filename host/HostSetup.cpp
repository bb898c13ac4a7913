/*
 * Readies the process and turns launch options into a window description and a list of taps.
 * prepareHost has to run before SDL starts, because its driver choice goes through environment
 * variables; windowIsVisible asks SDL for its current driver, so it belongs after video has
 * started. Failures are printed here and returned as false, leaving the caller only to stop.
 */
#include "HostSetup.h"

#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameTexts.h"
#include "InWindowDialog.h"
#include "Platform/DesktopHost.h"
#include "io/FileUtils.h"
#include "render/DriverPinning.h"

bool prepareHost(const LaunchOptions& options, const std::string& program) {
    if (options.headless) {
        // Set before SDL starts; a driver the environment names wins.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (!options.dataDir.empty()) {
        stage::FileUtils* files = stage::FileUtils::getInstance();
        // The folder is made before it becomes the writable path, and a failure returns before the
        // drivers are pinned or the host table is filled.
        if (!files->createDirectory(options.dataDir)) {
            std::fprintf(stderr, "%s: cannot use '%s' as the data folder\n", program.c_str(), options.dataDir.c_str());
            return false;
        }
        files->setWritablePath(options.dataDir);
    }
    stage::pinGraphicsDrivers();
    DesktopHost::install({.saved = [] { return gameText(game_texts::kScreenshotSaved); },
                          .missing = [] { return gameText(game_texts::kNoScreenshot); }});
    // The Java side's dialogs are drawn in the window: a platform message box
    // would hold the frame loop until it is answered.
    InWindowDialog::installAsDialogHost();
    return true;
}

stage::SdlWindowOptions windowOptions(const LaunchOptions& options, const char* title) {
    stage::SdlWindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.title = title;
    // Headless, the window keeps exactly the requested size; readTaps checks tap positions against
    // that same width and height.
    if (options.headless) {
        window.fitToScreen = false;
        window.vsync = false;
        window.resizable = false;
    }
    return window;
}

bool windowIsVisible() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    // SDL reports offscreen or dummy here. If the variable names that driver, in upper or lower
    // case, it was asked for and counts as a window; if it is unset or names another, SDL fell
    // back by itself.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && strcasecmp(asked, driver) == 0;
}

bool readTaps(const LaunchOptions& options, const std::string& program, std::vector<ScriptedTap>& taps) {
    if (options.tapsFile.empty()) {
        taps = tapsEvery(options.tapEvery, options.seconds);
        return true;
    }
    // A folder opens as a stream on Linux and reads as nothing: only a file will do.
    std::error_code ignored;
    std::ifstream in;
    if (std::filesystem::is_regular_file(options.tapsFile, ignored)) in.open(options.tapsFile, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // A stream that was never opened still tests as good, so is_open is what catches a missing
    // file or a folder. An empty file passes and gives no taps.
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
