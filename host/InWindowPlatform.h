#pragma once

#include <vector>

#include "ForwardingPlatform.h"

// A platform whose message boxes are drawn in the window: everything goes to
// the platform it wraps, except that the engine's message box is the in-window
// dialog's notice (a platform box would hold the frame loop until answered)
// and that the back key, while the dialog is open, closes it with its last
// button and goes no further (the screen under it would act on it too). Does
// not own `inner`, which must outlive it. Main thread.
class InWindowPlatform : public ForwardingPlatform {
public:
    explicit InWindowPlatform(stage::Platform* inner) : ForwardingPlatform(inner) {}

    // The wrapped platform's events, a back key taken by an open dialog left out.
    void pollEvents(std::vector<stage::PlatformEvent>& out) override;
    // The in-window notice; false (nothing shown) while a question waits.
    bool showMessageBox(const char* title, const char* message) override;
};
