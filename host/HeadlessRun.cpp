/*
 * Carries a run without a visible window from its options to its screenshot. open reads the taps,
 * tries for a drawing context and builds the scripted platform; the caller then runs its app for
 * getFrames frames and may ask for the picture. Whether drawing works is settled once in open and
 * kept in _drawing, which writeScreenshot checks before it draws.
 */
#include "HeadlessRun.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "FrameCapture.h"
#include "HostSetup.h"
#include "base/Log.h"
#include "run/Director.h"

HeadlessRun::HeadlessRun(const LaunchOptions& options, std::string program)
    : _options(options), _program(std::move(program)) {}

HeadlessRun::~HeadlessRun() {
    stage::Director* director = stage::Director::getInstance();
    // The members are destroyed after this body, so the director must let go of both pointers here
    // or it would keep addresses of dead objects.
    director->setRenderer(nullptr);
    director->setPlatform(nullptr);
}

int HeadlessRun::open(const char* title, bool needDrawing) {
    std::vector<ScriptedTap> taps;
    if (!readTaps(_options, _program, taps)) return 2;
    _drawing = _display.init(windowOptions(_options, title));
    if (!_drawing) {
        if (needDrawing) {
            std::fprintf(stderr, "%s: no GL ES 2 context (%s)\n", _program.c_str(), SDL_GetError());
            return 1;
        }
        stage::logAt(stage::LogLevel::kWarning, "headless: no GL ES 2 context (%s); frames are not drawn",
                     SDL_GetError());
    }
    // Undrawn, there is no window to ask, so the requested size stands in for the frame.
    const stage::Size frame =
        _drawing ? _display.getFrameSize() : stage::Size(float(_options.windowWidth), float(_options.windowHeight));
    _platform = std::make_unique<ScriptedPlatform>(frame, std::move(taps), _drawing ? &_display : nullptr);
    return 0;
}

unsigned long HeadlessRun::getFrames() const {
    // Rounded because the frame length is not exact in binary: 10 s gives 600 frames, while 0.005
    // s gives 0.3, rounds to 0 and is raised to 1.
    const auto frames = static_cast<unsigned long>(std::llround(_options.seconds / LaunchOptions::kFrameSeconds));
    return frames == 0 ? 1 : frames;
}

bool HeadlessRun::writeScreenshot() {
    if (_options.screenshot.empty()) return true;
    stage::Scene* scene = stage::Director::getInstance()->getRunningScene();
    if (!_drawing || !scene) {
        std::fprintf(stderr, "%s: no frame to write to '%s'%s\n", _program.c_str(), _options.screenshot.c_str(),
                     _drawing ? " (it had quit)" : " (nothing was drawn)");
        return false;
    }
    if (!saveScenePng(_renderer, scene, _options.screenshot)) {
        std::fprintf(stderr, "%s: cannot write the screenshot '%s'\n", _program.c_str(), _options.screenshot.c_str());
        return false;
    }
    return true;
}
