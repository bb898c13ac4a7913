/*
 * Runs the gallery once, in a window or headless, and returns the exit code. Both ways wrap the
 * real platform in an InWindowPlatform, run the app, then drop the dialog and the shown screen
 * while the renderer still exists. The headless run also writes a screenshot and, on request,
 * checks that the picture changed since the first frame and prints a one-line JSON report.
 */
#include "GalleryRunner.h"

#include <cstdio>
#include <cstdlib>

#include "FrameCapture.h"
#include "Gallery.h"
#include "GalleryApp.h"
#include "HeadlessRun.h"
#include "HostSetup.h"
#include "InWindowDialog.h"
#include "InWindowPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "run/Director.h"

namespace {

// Keeps a picture of the first frame, to compare the last one with.
class FirstFrame : public FrameListener {
public:
    FirstFrame(stage::Renderer& renderer, std::string path) : renderer(renderer), path(std::move(path)) {}
    void onFrameShown() override {
        if (taken) return;
        // Set before the save, so a failed save is not tried again on a later frame, which would
        // no longer be the first; saved then stays false.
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
    for (size_t i = 0; i + 3 < first.getDataSize(); i += 4) {
        // Alpha is left out. The sum runs from 0 to 765: a change from (34,40,58) to (42,48,66)
        // gives 8+8+8 = 24 and does not count, one step more does.
        const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        if (d > 24) ++changed;
    }
    return changed;
}

int runWindowed(const GalleryRun& run, const std::string& program) {
    stage::SdlPlatform platform;
    if (!platform.init(windowOptions(run.options, "tobble gallery"))) {
        std::fprintf(stderr, "%s: no window (%s); try --headless --screenshot FILE\n", program.c_str(), SDL_GetError());
        return 1;
    }
    stage::Renderer renderer;
    GalleryApp app(&renderer, run.example);
    InWindowPlatform inWindow(&platform);
    const int result = app.run(inWindow);
    InWindowDialog::purgeShared();
    Gallery::shared()->close();
    // The renderer is a local of this function, so the director must not keep its address after
    // the return.
    stage::Director::getInstance()->setRenderer(nullptr);
    return result;
}

int runHeadless(const GalleryRun& run, const std::string& program) {
    const LaunchOptions& options = run.options;
    HeadlessRun headless(options, program);
    if (const int failed = headless.open("tobble gallery", true)) return failed;
    ScriptedPlatform& platform = headless.getPlatform();
    stage::Renderer& renderer = *headless.getRenderer();
    const std::string firstPath = options.screenshot + ".first.png";
    FirstFrame first(renderer, firstPath);
    // Without the check no first picture is taken. The listener is declared ahead of the run
    // because the platform calls it during the frames.
    if (run.checkDrawn) platform.setFrameListener(&first);

    GalleryApp app(&renderer, run.example);
    InWindowPlatform inWindow(&platform);
    int result = app.run(inWindow, headless.getFrames());

    // Written before the comparison below, which reads this file back; a run that failed skips
    // both.
    if (result == 0 && !headless.writeScreenshot()) result = 1;
    if (result == 0 && run.checkDrawn) {
        const long changed = first.saved ? changedPixels(firstPath, options.screenshot) : -1;
        std::printf("%s: %ld pixels changed since the first frame\n", run.example.c_str(), changed);
        // Catches 0, two pictures alike, as well as -1, a picture that is missing, unreadable or
        // of another size.
        if (changed <= 0) {
            std::fprintf(stderr, "%s: nothing moved on screen\n", program.c_str());
            result = 1;
        }
    }
    // Done whatever the result; when no first picture was made the call merely fails.
    std::remove(firstPath.c_str());
    // Last, so that it is the last line of the output, as the game's is.
    if (options.report) {
        const stage::RenderCounters& counters = headless.getLastFrameCounters();
        char head[160];
        // The head leaves its object open: the example's figures follow, each with its own leading
        // comma, or nothing for the menu, and the printf below adds the closing brace. This has to
        // come before close(), which clears the name and drops the screen that supplies the
        // figures.
        std::snprintf(head, sizeof head, "{\"example\":\"%s\",\"frames\":%d,\"draws\":%d,\"quads\":%d",
                      Gallery::shared()->shownName().c_str(), platform.getPresentCount(), counters.drawCalls,
                      counters.quads);
        std::printf("%s%s}\n", head, Gallery::shared()->shownReport().c_str());
        std::fflush(stdout);
    }
    InWindowDialog::purgeShared();
    Gallery::shared()->close();
    return result;
}

}  // namespace

int runGallery(const GalleryRun& run, const std::string& program) {
    if (!prepareHost(run.options, program)) return 2;
    return run.options.headless ? runHeadless(run, program) : runWindowed(run, program);
}
