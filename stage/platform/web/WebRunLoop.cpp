/*
 * Drives the director from the browser's animation frames. One shared state holds the platform,
 * observer, options and frame count; runInBrowser fills it and schedules the frame function, which
 * works out the time step, runs the director and reports to the observer. While the loop is
 * paused, the same function can be called directly to step frames.
 */
#include "platform/web/WebRunLoop.h"

#include <emscripten.h>

#include "run/Application.h"
#include "run/Director.h"
#include "run/Platform.h"

namespace stage {

namespace {

struct LoopState {
    Platform* platform = nullptr;
    FrameObserver* observer = nullptr;
    WebRunOptions options;
    double last = 0;
    unsigned long frames = 0;
    bool paused = false;
    bool ended = false;
};

LoopState gLoop;

void runFrame() {
    Director* director = Director::getInstance();
    if (director->isEnded()) {
        // One more frame lets an ended director let go of its scene; the page stays.
        director->mainLoop(0);
        emscripten_cancel_main_loop();
        gLoop.ended = true;
        if (gLoop.observer) gLoop.observer->onEnded();
        return;
    }
    const double start = gLoop.platform->now();
    // The first frame has no time step, as in the desktop loop.
    float dt = gLoop.frames == 0 ? 0.0f : float(start - gLoop.last);
    // The first frame keeps its step of 0 here too, so three fixed-step frames advance the game by
    // two intervals.
    if (gLoop.options.fixedStep && gLoop.frames > 0) dt = float(director->getAnimationInterval());
    gLoop.last = start;
    const double workStart = emscripten_get_now();
    director->mainLoop(dt);
    const double workMs = emscripten_get_now() - workStart;
    ++gLoop.frames;
    if (gLoop.observer) gLoop.observer->onFrame(gLoop.frames, workMs);
    // Tests for equality: with stopAfter 3 the loop pauses after frame 3, and a later resume runs
    // on without pausing again.
    if (gLoop.options.stopAfter != 0 && gLoop.frames == gLoop.options.stopAfter) pauseBrowserLoop();
}

}  // namespace

bool runInBrowser(Application& app, Platform& platform, const WebRunOptions& options, FrameObserver* observer) {
    gLoop.platform = &platform;
    gLoop.observer = observer;
    gLoop.options = options;
    Director::getInstance()->setPlatform(&platform);
    if (!app.applicationDidFinishLaunching()) return false;
    gLoop.last = platform.now();
    // 0 frames a second: the browser's animation frames; no simulated infinite loop, so this returns.
    emscripten_set_main_loop(runFrame, 0, 0);
    return true;
}

void pauseBrowserLoop() {
    if (gLoop.paused) return;
    gLoop.paused = true;
    emscripten_pause_main_loop();
}

void resumeBrowserLoop() {
    if (!gLoop.paused) return;
    gLoop.paused = false;
    // Restarts the clock, so the time spent paused does not arrive as one large step.
    gLoop.last = gLoop.platform ? gLoop.platform->now() : 0;
    emscripten_resume_main_loop();
}

bool stepBrowserLoop(unsigned long count) {
    if (!gLoop.paused || !gLoop.platform) return false;
    // A director that ends cuts the run short; the result is still true.
    for (unsigned long i = 0; i < count && !gLoop.ended; ++i) runFrame();
    return true;
}

unsigned long getBrowserFrameCount() { return gLoop.frames; }

}  // namespace stage
