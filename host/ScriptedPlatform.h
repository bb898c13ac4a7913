#pragma once

#include <vector>

#include "FrameListener.h"
#include "LaunchOptions.h"
#include "platform/headless/HeadlessPlatform.h"

// The headless backend of the launcher: the manual clock of HeadlessPlatform
// (the run loop's pacing advances it, so frames come at a fixed 1/60 s), taps
// at scripted times, each pressed and released at its point (or the centre of
// the frame) in the first frame whose time has come, and frames shown on an optional
// display platform (an offscreen SDL window), so that they are really drawn.
class ScriptedPlatform : public stage::HeadlessPlatform {
public:
    // `taps` by ascending time. `display` (not owned, may be null) gets every
    // present; it must outlive this platform.
    ScriptedPlatform(stage::Size frameSize, std::vector<ScriptedTap> taps, stage::Platform* display);

    // `listener` (not owned, may be null) hears of every frame shown.
    void setFrameListener(FrameListener* listener) { _listener = listener; }
    // Taps delivered so far (taps due in the same frame are one tap, at the
    // first one's point).
    int getTapsDelivered() const { return _tapsDelivered; }

    // Drops SDL's own events when SDL video runs (the display's window plays
    // no part in a scripted run), queues the taps that are due, then hands
    // over everything queued.
    void pollEvents(std::vector<stage::PlatformEvent>& out) override;
    // Counts the frame, shows it on the display, tells the listener.
    void present() override;
    // The display's context, which is the one drawn with.
    bool releaseGraphicsContext() override { return _display && _display->releaseGraphicsContext(); }
    bool acquireGraphicsContext() override { return _display && _display->acquireGraphicsContext(); }

private:
    std::vector<ScriptedTap> _taps;
    size_t _nextTap = 0;
    int _tapsDelivered = 0;
    stage::Platform* _display;
    FrameListener* _listener = nullptr;
};
