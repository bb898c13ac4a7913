#pragma once

#include "Autopilot.h"
#include "run/Platform.h"

// A platform that plays itself: everything goes to the platform it wraps, and
// each poll adds the autopilot's touches after that platform's own events (so
// in a window a real finger still counts). Used headless for long runs and in
// a window as an attract mode. Does not own `inner`, which must outlive it.
class AutoplayPlatform : public stage::Platform {
public:
    explicit AutoplayPlatform(stage::Platform* inner) : _inner(inner) {}

    stage::Size getFrameSize() const override { return _inner->getFrameSize(); }
    void pollEvents(std::vector<stage::PlatformEvent>& out) override;
    double now() const override { return _inner->now(); }
    void sleep(double seconds) override { _inner->sleep(seconds); }
    void present() override { _inner->present(); }
    void restoreGraphics() override { _inner->restoreGraphics(); }
    bool releaseGraphicsContext() override { return _inner->releaseGraphicsContext(); }
    bool acquireGraphicsContext() override { return _inner->acquireGraphicsContext(); }
    bool showMessageBox(const char* title, const char* message) override {
        return _inner->showMessageBox(title, message);
    }
    int showChoiceBox(const char* title, const char* message, const char* const* buttons, int count) override {
        return _inner->showChoiceBox(title, message, buttons, count);
    }
    bool openURL(const char* url) override { return _inner->openURL(url); }
    stage::EdgeInsets getSafeAreaInsets() const override { return _inner->getSafeAreaInsets(); }
    bool isHandheld() const override { return _inner->isHandheld(); }

    const Autopilot& getPilot() const { return _pilot; }

private:
    stage::Platform* _inner;
    Autopilot _pilot;
};
