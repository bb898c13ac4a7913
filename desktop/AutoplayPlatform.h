#pragma once

#include "Autopilot.h"
#include "ForwardingPlatform.h"

// A platform that plays itself: everything goes to the platform it wraps, and
// each poll adds the autopilot's touches after that platform's own events (so
// in a window a real finger still counts). Used headless for long runs and in
// a window as an attract mode. Does not own `inner`, which must outlive it.
class AutoplayPlatform : public ForwardingPlatform {
public:
    explicit AutoplayPlatform(stage::Platform* inner) : ForwardingPlatform(inner) {}

    void pollEvents(std::vector<stage::PlatformEvent>& out) override;

    const Autopilot& getPilot() const { return _pilot; }

private:
    Autopilot _pilot;
};
