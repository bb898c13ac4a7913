/*
 * Turns the launch options into one run of the gallery and an exit code. runGallery() prepares the
 * environment, the data folder and the host, then chooses a visible window or a headless run. The
 * headless path replays scripted taps for a fixed number of frames, may save the last frame and
 * may compare it with the first. Platform and renderer are locals of each path, so the screen is
 * closed and the director lets go of the renderer before they are destroyed.
 */
#include "GalleryRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "FrameCapture.h"
#include "Gallery.h"
#include "GalleryApp.h"
#include "Platform/DesktopHost.h"
#include "ScriptedPlatform.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/DriverPinning.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "run/Director.h"

namespace {

stage::SdlWindowOptions windowOptions(const LaunchOptions& options) {
    stage::SdlWindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.title = "tobble gallery";
    if (options.headless) {
        // A headless run keeps the size asked for, which is also the size the taps are parsed
        // against, and does not wait for a display's refresh.
        window.fitToScreen = false;
        window.vsync = false;
    }
    return window;
}

// The scripted taps: --taps FILE (times, optionally with points), else --tap-every.
bool readTaps(const LaunchOptions& options, const std::string& program, std::vector<ScriptedTap>& taps) {
    if (options.tapsFile.empty()) {
        taps = tapsEvery(options.tapEvery, options.seconds);
        return true;
    }
    std::ifstream in(options.tapsFile, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    std::string error;
    // Tests the stream first, so an unopened file is reported as unreadable and is never parsed.
    if (!in || !parseTaps(text.str(), options.windowWidth, options.windowHeight, taps, error)) {
        std::fprintf(stderr, "%s: taps file '%s': %s\n", program.c_str(), options.tapsFile.c_str(),
                     in ? error.c_str() : "cannot be read");
        return false;
    }
    return true;
}

// Keeps a picture of the first frame, to compare the last one with.
class FirstFrame : public FrameListener {
public:
    FirstFrame(stage::Renderer& renderer, std::string path) : renderer(renderer), path(std::move(path)) {}
    void onFrameShown() override {
        if (taken) return;
        // Set before saving, so a failed save is not tried again on a later frame, which would no
        // longer be the first.
        taken = true;
        saved = saveScenePng(renderer, stage::Director::getInstance()->getRunningScene(), path);
    }
    bool saved = false;

private:
    stage::Renderer& renderer;
    std::string path;
    bool taken = false;
};

// Pixels whose colour moved by more than a little between the two pictures;
// -1 when either cannot be read or their sizes differ.
long changedPixels(const std::string& firstPath, const std::string& lastPath) {
    stage::Image first, last;
    if (!first.initWithFile(firstPath) || !last.initWithFile(lastPath)) return -1;
    if (first.getWidth() != last.getWidth() || first.getHeight() != last.getHeight()) return -1;
    long changed = 0;
    const uint8_t* a = first.getData();
    const uint8_t* b = last.getData();
    // Steps through four bytes per pixel and compares the first three, leaving the fourth out. The
    // i + 3 bound keeps the reads inside the data.
    for (size_t i = 0; i + 3 < first.getDataSize(); i += 4) {
        const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        // The three differences are added up: 8 + 8 + 8 = 24 still counts as unchanged, 9 + 8 + 8
        // = 25 as changed.
        if (d > 24) ++changed;
    }
    return changed;
}

int runWindowed(const GalleryRun& run, const std::string& program) {
    stage::SdlPlatform platform;
    if (!platform.init(windowOptions(run.options))) {
        std::fprintf(stderr, "%s: no window (%s); try --headless --screenshot FILE\n", program.c_str(), SDL_GetError());
        return 1;
    }
    stage::Renderer renderer;
    GalleryApp app(&renderer, run.example);
    const int result = app.run(platform);
    // The screen goes while the renderer still exists; after that the director drops its pointer
    // to a local about to be destroyed.
    Gallery::shared()->close();
    stage::Director::getInstance()->setRenderer(nullptr);
    return result;
}

int runHeadless(const GalleryRun& run, const std::string& program) {
    const LaunchOptions& options = run.options;
    std::vector<ScriptedTap> taps;
    if (!readTaps(options, program, taps)) return 2;
    stage::SdlPlatform display;
    if (!display.init(windowOptions(options))) {
        std::fprintf(stderr, "%s: no GL ES 2 context (%s)\n", program.c_str(), SDL_GetError());
        return 1;
    }
    // Wraps the real display, which has to outlive it, and takes over the list of taps.
    ScriptedPlatform platform(display.getFrameSize(), std::move(taps), &display);
    // The scripted user answers every message box with its first button.
    platform.setChoiceAnswer(0);
    stage::Renderer renderer;
    const std::string firstPath = options.screenshot + ".first.png";
    FirstFrame first(renderer, firstPath);
    if (run.checkDrawn) platform.setFrameListener(&first);

    GalleryApp app(&renderer, run.example);
    // Rounds to the nearest whole frame. A run shorter than half a frame rounds to 0 and is raised
    // to 1 below, so there is a frame to save.
    const auto frames = static_cast<unsigned long>(std::llround(options.seconds / LaunchOptions::kFrameSeconds));
    int result = app.run(platform, frames == 0 ? 1 : frames);

    stage::Director* director = stage::Director::getInstance();
    // Each check runs only while the result is still 0, so an earlier failure keeps its code. The
    // comparison further down reads the file written here.
    if (result == 0 && !options.screenshot.empty()) {
        if (!director->getRunningScene() || !saveScenePng(renderer, director->getRunningScene(), options.screenshot)) {
            std::fprintf(stderr, "%s: cannot write the screenshot '%s'\n", program.c_str(), options.screenshot.c_str());
            result = 1;
        }
    }
    if (result == 0 && run.checkDrawn) {
        const long changed = first.saved ? changedPixels(firstPath, options.screenshot) : -1;
        std::printf("%s: %ld pixels changed since the first frame\n", run.example.c_str(), changed);
        // Covers both 0, two pictures that match, and -1, pictures that could not be compared.
        if (changed <= 0) {
            std::fprintf(stderr, "%s: nothing moved on screen\n", program.c_str());
            result = 1;
        }
    }
    // Done after failures too; when no first picture was written, the failed removal is ignored.
    std::remove(firstPath.c_str());
    Gallery::shared()->close();
    director->setRenderer(nullptr);
    // The scripted platform is a local as well, so the director must not keep it past the return.
    director->setPlatform(nullptr);
    return result;
}

}  // namespace

int runGallery(const GalleryRun& run, const std::string& program) {
    if (run.options.headless) {
        // The last argument 0 leaves a value the user has already set. Both variables must be in
        // place before SDL starts its video and audio.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (!run.options.dataDir.empty()) {
        stage::FileUtils* files = stage::FileUtils::getInstance();
        if (!files->createDirectory(run.options.dataDir)) {
            std::fprintf(stderr, "%s: cannot use '%s' as the data folder\n", program.c_str(),
                         run.options.dataDir.c_str());
            return 2;
        }
        files->setWritablePath(run.options.dataDir);
    }
    stage::pinGraphicsDrivers();
    DesktopHost::install();
    return run.options.headless ? runHeadless(run, program) : runWindowed(run, program);
}
