#pragma once

#include <vector>

#include "run/Platform.h"

// A platform whose message boxes are drawn in the window: everything goes to
// the platform it wraps, except that the engine's message box is the in-window
// dialog's notice (a platform box would hold the frame loop until answered)
// and that the back key, while the dialog is open, closes it with its last
// button and goes no further (the screen under it would act on it too). Does
// not own `inner`, which must outlive it. Main thread.
class InWindowPlatform : public stage::Platform {
public:
    explicit InWindowPlatform(stage::Platform* inner) : _inner(inner) {}

    stage::Size getFrameSize() const override { return _inner->getFrameSize(); }
    // The wrapped platform's events, a back key taken by an open dialog left out.
    void pollEvents(std::vector<stage::PlatformEvent>& out) override;
    double now() const override { return _inner->now(); }
    void sleep(double seconds) override { _inner->sleep(seconds); }
    void present() override { _inner->present(); }
    void restoreGraphics() override { _inner->restoreGraphics(); }
    // The in-window notice; false (nothing shown) while a question waits.
    bool showMessageBox(const char* title, const char* message) override;
    int showChoiceBox(const char* title, const char* message, const char* const* buttons, int count) override {
        return _inner->showChoiceBox(title, message, buttons, count);
    }
    bool openURL(const char* url) override { return _inner->openURL(url); }
    stage::EdgeInsets getSafeAreaInsets() const override { return _inner->getSafeAreaInsets(); }
    bool isHandheld() const override { return _inner->isHandheld(); }
    bool releaseGraphicsContext() override { return _inner->releaseGraphicsContext(); }
    bool acquireGraphicsContext() override { return _inner->acquireGraphicsContext(); }

private:
    stage::Platform* _inner;
};
