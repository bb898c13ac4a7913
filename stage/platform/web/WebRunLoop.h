#pragma once

namespace stage {

class Application;
class Platform;

// Told after each frame the browser ran, with the milliseconds the frame's
// work took (input, update, scene walk and draw submission).
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void onFrame(unsigned long frame, double workMs) = 0;
    // The director ended (the game quit): no more frames come.
    virtual void onEnded() {}
};

// How the browser's frames are stepped.
struct WebRunOptions {
    // Each frame advances 1/60 s whatever the real time, as the headless
    // launcher does, so that a seeded run replays exactly (tests, tools).
    bool fixedStep = false;
    // Pauses once this many frames have run (0: never), leaving the last one shown.
    unsigned long stopAfter = 0;
};

// The run loop of the browser: attaches `platform`, launches `app`, then lets
// the browser call one frame per animation frame; control goes back to the
// browser after each. Returns at once: false when launching failed (no frame
// is then scheduled). Everything passed in must live as long as the page.
// Main thread; once per page.
bool runInBrowser(Application& app, Platform& platform, const WebRunOptions& options, FrameObserver* observer);
// Stops or resumes calling frames (tests, tools).
void pauseBrowserLoop();
void resumeBrowserLoop();
// Runs `count` frames now, one after another, while paused (tests stepping a
// replay between scripted inputs); false when not paused.
bool stepBrowserLoop(unsigned long count);
// Frames run so far.
unsigned long getBrowserFrameCount();

}  // namespace stage
