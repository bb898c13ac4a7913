#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "run/Platform.h"

namespace stage {

// How the desktop window is made.
struct SdlWindowOptions {
    int width = 480;  // pixels; portrait by default
    int height = 800;
    bool fitToScreen = true;  // shrink (keeping the aspect ratio) to the usable screen area
    bool vsync = true;
    bool hidden = false;    // tests
    bool resizable = true;  // the player may resize the window (never a hidden one); the frame then refits
    std::string title = "tobble";
};

// The desktop backend over SDL2: a window with a GL ES 2 context (GLSL ES
// 1.00), mouse and fingers as one touch stream (SDL's synthetic mouse-from-touch
// and touch-from-mouse events are turned off and ignored), Escape and the
// Android back key as the back key, typed text as text events, back-space,
// return and F3 as key events, minimise/hide as going to the background
// and restore/show as coming back, window close as quit, a new drawable size
// (the player resized the window) as a resize. With
// SDL_VIDEODRIVER=offscreen the same code renders without a display. Main
// thread only; one instance at a time.
class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Starts SDL video, makes the window and the context and makes it current.
    // False and one log line when any step fails (the object stays inert).
    bool init(const SdlWindowOptions& options);
    bool isReady() const { return _context != nullptr; }
    // Reads "WIDTHxHEIGHT" (each 1 to 8192); false leaves the outputs alone.
    static bool parseWindowSize(const std::string& text, int& width, int& height);
    // The size the window gets for `wanted` on a usable area of `screen` when
    // fitting is on: the same aspect ratio, no larger than the area.
    static void fitInto(int screenWidth, int screenHeight, int& width, int& height);

    // Platform.
    Size getFrameSize() const override;
    void pollEvents(std::vector<PlatformEvent>& out) override;
    double now() const override;
    void sleep(double seconds) override;
    void present() override;
    // Makes the context current and rebuilds every GL object the engine holds.
    void restoreGraphics() override;
    // The window's context moves between threads (not in the browser, where
    // it belongs to the page's one thread).
    bool releaseGraphicsContext() override;
    bool acquireGraphicsContext() override;
    bool showMessageBox(const char* title, const char* message) override;
    // A modal box with up to 8 buttons; the chosen index, the last button when
    // the box is closed, -1 when no box can be shown (e.g. offscreen).
    int showChoiceBox(const char* title, const char* message, const char* const* buttons, int count) override;
    // Only http:// and https:// links are opened (by SDL, never by a shell).
    bool openURL(const char* url) override;
    static bool isOpenableURL(const char* url);

    // Turns one SDL event into zero or more platform events (pollEvents uses it).
    void translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
    SDL_Window* getWindow() const { return _window; }
    bool isInBackground() const { return _inBackground; }
    // Touches currently down (mouse button included).
    size_t getActiveTouchCount() const;

private:
    static constexpr int64_t kMouseKey = INT64_MIN;  // the mouse's slot among fingers

    int touchIdFor(int64_t key, bool create);
    void releaseTouchId(int64_t key);
    Point windowToPixels(float x, float y) const;
    void goToBackground(std::vector<PlatformEvent>& out);
    void comeToForeground(std::vector<PlatformEvent>& out);

    SDL_Window* _window = nullptr;
    Size _reportedSize;  // the frame size last reported (at init or by a resize event)
    SDL_GLContext _context = nullptr;
    SDL_threadID _thread = 0;  // the one that made the window
    bool _ownsVideo = false;
    bool _inBackground = false;
    uint64_t _frequency = 1;
    // Finger (or mouse) keys and the small ids they were given; reused.
    struct ActiveTouch {
        int64_t key;
        int id;
    };
    std::vector<ActiveTouch> _touches;
};

}  // namespace stage
