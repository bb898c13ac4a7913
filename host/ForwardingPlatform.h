#pragma once

#include <vector>

#include "run/Platform.h"

// A platform that hands every call to the platform it wraps: the base of the
// launcher's wrappers (the in-window dialogs', the autopilot's), which
// override only what they change, so a call the engine adds to the platform
// reaches the real one through every wrapper. Does not own `inner`, which
// must outlive it.
class ForwardingPlatform : public stage::Platform {
public:
    explicit ForwardingPlatform(stage::Platform* inner) : _inner(inner) {}

    stage::Size getFrameSize() const override { return _inner->getFrameSize(); }
    void pollEvents(std::vector<stage::PlatformEvent>& out) override { _inner->pollEvents(out); }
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

protected:
    stage::Platform* inner() const { return _inner; }

private:
    stage::Platform* _inner;
};
