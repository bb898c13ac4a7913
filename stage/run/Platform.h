#pragma once

#include <cstddef>
#include <vector>

#include "base/Geometry.h"
#include "render/ContextLender.h"

namespace stage {

// One input or life-cycle event from a platform backend. Touch positions are in
// window pixels with the origin at the top left. A plain value: the director
// reuses one buffer of them every frame.
struct PlatformEvent {
    enum class Type {
        kTouchDown,
        kTouchMove,
        kTouchUp,
        kTouchCancel,
        kBackKey,
        kText,     // typed text, UTF-8 in `text`
        kKeyDown,  // a key in `key`; held keys repeat with `repeat` set
        kEnterBackground,
        kEnterForeground,
        kQuit,
        kResize,  // the window now has `size` pixels
    };
    // The keys the engine acts on; the back key has an event of its own.
    enum class Key { kNone, kBackspace, kReturn, kToggleStats };
    static constexpr size_t kTextCapacity = 32;  // bytes, with the terminating zero

    Type type = Type::kQuit;
    int touchId = 0;  // touches only: the finger, stable from down to up/cancel
    Point position;   // touches only
    Key key = Key::kNone;
    bool repeat = false;
    char text[kTextCapacity] = {};  // whole code points, zero-terminated
    Size size;                      // resize only
};

// How far each edge of the window is covered by something drawn over it (a
// notch, a camera cut-out, rounded corners, the home indicator), in window
// pixels. A plain value; all zero on a plain window.
struct EdgeInsets {
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
    constexpr bool operator==(const EdgeInsets& o) const {
        return top == o.top && left == o.left && bottom == o.bottom && right == o.right;
    }
    constexpr bool operator!=(const EdgeInsets& o) const { return !(*this == o); }
};

// What a backend (SDL window, headless test rig) gives the director. The
// director polls it once per frame; it does not own it. As a ContextLender
// it lends its GL context to another thread where it can (none by default).
class Platform : public ContextLender {
public:
    virtual ~Platform() = default;

    // Window (drawable) size in pixels.
    virtual Size getFrameSize() const = 0;
    // Appends the events that arrived since the last poll, in order. `out` is
    // the director's reused buffer: append, do not clear.
    virtual void pollEvents(std::vector<PlatformEvent>& out) = 0;
    // Monotonic clock in seconds.
    virtual double now() const = 0;
    // Waits about `seconds` (the run loop's frame pacing); the headless backend
    // advances its manual clock instead.
    virtual void sleep(double seconds) = 0;
    // Shows the frame just drawn (buffer swap).
    virtual void present() = 0;

    // Called after a return to the foreground, before the director posts the
    // foreground notification: rebuild lost graphics state here.
    virtual void restoreGraphics() {}
    // A modal message box; false when the platform has none.
    virtual bool showMessageBox(const char* title, const char* message) { return false; }
    // A modal message box with `count` buttons (first = default, last = the
    // Escape answer); the index of the button chosen, or -1 when the platform
    // cannot show one.
    virtual int showChoiceBox(const char* title, const char* message, const char* const* buttons, int count) {
        return -1;
    }
    // Opens a link in the system browser; false when the platform cannot.
    virtual bool openURL(const char* url) { return false; }
    // The part of the window that things drawn over it leave free; read by the
    // director with the frame size. None by default.
    virtual EdgeInsets getSafeAreaInsets() const { return {}; }
    // Whether the window is a phone's or a tablet's screen, held in the hand
    // (rather than a desktop window). False by default.
    virtual bool isHandheld() const { return false; }
};

}  // namespace stage
