#pragma once

#include <memory>
#include <string>

#include "LaunchOptions.h"
#include "ScriptedPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/Renderer.h"

// The frame of a headless run, as the options say: the scripted taps, an
// offscreen SDL window that every frame is drawn in and shown on, the
// renderer, the number of frames to run, and at the end the screenshot. The
// program runs its own app on getPlatform() for getFrames() frames. Going, it
// takes its renderer and platform back from the director. Main thread only.
class HeadlessRun {
public:
    // `options` must outlive the run; `program` is the name for messages.
    HeadlessRun(const LaunchOptions& options, std::string program);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // Reads the taps and opens the offscreen window titled `title`. 0 when
    // ready; 2 for a bad taps file; 1 when there is no GL ES 2 context and
    // `needDrawing` (without it the run goes on undrawn, after one warning).
    // Each failure writes one line on standard error.
    int open(const char* title, bool needDrawing);

    // After a successful open: the scripted platform to run the app on.
    ScriptedPlatform& getPlatform() { return *_platform; }
    // The renderer to give the app: null when frames are not drawn.
    stage::Renderer* getRenderer() { return _drawing ? &_renderer : nullptr; }
    bool isDrawing() const { return _drawing; }
    // The frames --seconds makes at 1/60 s each, at least one.
    unsigned long getFrames() const;
    // The renderer's figures for the last frame drawn (zero when none was).
    const stage::RenderCounters& getLastFrameCounters() const { return _renderer.getLastFrameCounters(); }

    // With --screenshot, writes the last frame there as a PNG. False, with a
    // line on standard error, when nothing was drawn, the app has quit, or the
    // file cannot be written; true when no screenshot was asked for.
    bool writeScreenshot();

private:
    const LaunchOptions& _options;
    std::string _program;
    stage::SdlPlatform _display;
    std::unique_ptr<ScriptedPlatform> _platform;
    stage::Renderer _renderer;
    bool _drawing = false;
};
