#pragma once

namespace stage {

// Whatever owns the GL context and can let another thread draw with it for a
// while (the platform's window: run/Platform.h derives from this).
class ContextLender {
public:
    // Lets another thread draw: the GL context stops being current on the
    // calling thread. False, changing nothing, when there is no context that
    // can move to another thread; the caller then draws itself.
    virtual bool releaseGraphicsContext() { return false; }
    // Makes the GL context current on the calling thread, after a release on
    // whichever thread had it. False when it cannot.
    virtual bool acquireGraphicsContext() { return false; }

protected:
    ~ContextLender() = default;
};

}  // namespace stage
