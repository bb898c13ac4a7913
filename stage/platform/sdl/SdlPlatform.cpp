/*
 * Runs the engine in an SDL window with a GL ES 2 context and turns SDL's events into platform
 * events. `init` must succeed before anything is drawn; until then the graphics calls do nothing
 * or return false. `pollEvents` passes each SDL event to `translate`, which maps mouse and fingers
 * to small touch ids through `_touches` and tracks background state and the last reported size.
 * The GL context can be handed between threads with a release followed by an acquire.
 */
#include "platform/sdl/SdlPlatform.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

#include "base/Log.h"
#include "render/GLContext.h"

namespace stage {

SdlPlatform::SdlPlatform() = default;

// Teardown runs in reverse order of creation: the context needs its window, and both need SDL
// video. Video that was already running before `init` is left running.
SdlPlatform::~SdlPlatform() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    if (_ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Splits at the first x, so "480x800" gives 480 and 800. "x800" and "480x" lack a side, and
// "480x800x2" fails because its second part contains a letter.
bool SdlPlatform::parseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& part, int& value) {
        // Five digits at most keep the value below 100000, so the sum cannot overflow before the
        // range check.
        if (part.empty() || part.size() > 5) return false;
        value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return value >= 1 && value <= 8192;
    };
    // Both sides are parsed into locals first, so a bad height cannot leave a new width behind.
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

void SdlPlatform::fitInto(int screenWidth, int screenHeight, int& width, int& height) {
    if (screenWidth <= 0 || screenHeight <= 0 || width <= 0 || height <= 0) return;
    // A size that already fits is kept: this only shrinks, never enlarges.
    if (width <= screenWidth && height <= screenHeight) return;
    // The tighter side decides. 480x800 on a 1000x400 area has ratios of about 2.08 and 0.5, so
    // 0.5 wins and the window becomes 240x400.
    double scale = std::min(double(screenWidth) / width, double(screenHeight) / height);
    // Truncation could bring a very thin window to 0, hence the floor of 1.
    width = std::max(1, int(width * scale));
    height = std::max(1, int(height * scale));
}

bool SdlPlatform::init(const SdlWindowOptions& options) {
    // A second call after success changes nothing and ignores its options.
    if (_context) return true;
    // A finger is one touch and the mouse another; SDL must not mirror either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes the Android back button arrive as a key event, which `translate` turns into the back
    // key, instead of leaving it to the system.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Only video started here is marked as owned, and the destructor stops only that.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logAt(LogLevel::kError, "SdlPlatform: cannot start video: %s", SDL_GetError());
            return false;
        }
        _ownsVideo = true;
    }
    // `now` divides by this, so it must not be zero.
    _frequency = std::max<uint64_t>(1, SDL_GetPerformanceFrequency());
    // `releaseGraphicsContext` compares against this to tell the creating thread from others.
    _thread = SDL_ThreadID();
    int width = options.width, height = options.height;
    SDL_Rect usable;
    // If the bounds of the first display cannot be read, the requested size is used as it is.
    if (options.fitToScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) fitInto(usable.w, usable.h, width, height);

    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options.resizable && !options.hidden) flags |= SDL_WINDOW_RESIZABLE;
    _window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!_window) {
        logAt(LogLevel::kError, "SdlPlatform: cannot create the window: %s", SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        logAt(LogLevel::kError, "SdlPlatform: cannot create a GL ES 2 context: %s", SDL_GetError());
        // Dropping the window too returns the object to its state before the window was made, so a
        // later `init` can try again without leaking it.
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Adaptive vsync first, plain vsync otherwise; without either the run loop paces itself.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    _touches.reserve(16);
    _reportedSize = getFrameSize();
    return true;
}

Size SdlPlatform::getFrameSize() const {
    if (!_window) return Size();
    int w = 0, h = 0;
    // The drawable is measured in pixels and can be larger than the window on a high-density
    // screen. The window size is only the fallback when no drawable size is known.
    SDL_GL_GetDrawableSize(_window, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(_window, &w, &h);
    return Size(float(w), float(h));
}

// SDL gives mouse positions in window units, while touches are reported in frame pixels. With a
// 480x800 window and a 960x1600 frame, (100, 50) becomes (200, 100).
Point SdlPlatform::windowToPixels(float x, float y) const {
    if (!_window) return Point(x, y);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    Size pixels = getFrameSize();
    if (ww <= 0 || wh <= 0) return Point(x, y);
    return Point(x * pixels.width / float(ww), y * pixels.height / float(wh));
}

// A key that is already down keeps its id. An unknown key gets one only when `create` is set,
// otherwise -1. With ids 0 and 1 in use, releasing 0 makes the next new touch 0 again.
int SdlPlatform::touchIdFor(int64_t key, bool create) {
    for (const ActiveTouch& t : _touches)
        if (t.key == key) return t.id;
    if (!create) return -1;
    // The lowest free id, so ids stay small and are reused like fingers on a phone.
    int id = 0;
    while (std::any_of(_touches.begin(), _touches.end(), [id](const ActiveTouch& t) { return t.id == id; })) ++id;
    _touches.push_back({key, id});
    return id;
}

void SdlPlatform::releaseTouchId(int64_t key) {
    std::erase_if(_touches, [key](const ActiveTouch& t) { return t.key == key; });
}

size_t SdlPlatform::getActiveTouchCount() const { return _touches.size(); }

void SdlPlatform::goToBackground(std::vector<PlatformEvent>& out) {
    // Minimise, hide and the mobile background event can all come from one switch, so only the
    // first gets through. Once the touches are forgotten, later motion or release of those fingers
    // finds no id and is dropped.
    if (_inBackground) return;
    _inBackground = true;
    // Fingers down are cancelled by the director; forget them here too.
    _touches.clear();
    // On a phone the context may be gone on return: keep what only GL holds.
    if (_context) GLContext::getInstance()->contextWillBeLost();
    PlatformEvent e;
    e.type = PlatformEvent::Type::kEnterBackground;
    out.push_back(e);
}

void SdlPlatform::comeToForeground(std::vector<PlatformEvent>& out) {
    // Show and restore events also come when the window was never in the background, such as when
    // it first appears; those are dropped.
    if (!_inBackground) return;
    _inBackground = false;
    PlatformEvent e;
    e.type = PlatformEvent::Type::kEnterForeground;
    out.push_back(e);
}

// Appends at most one event per call. Events with no counterpart here leave `out` unchanged.
void SdlPlatform::translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    using Type = PlatformEvent::Type;
    PlatformEvent e;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            // Mouse events made up from a finger would count that finger twice.
            uint32_t which = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
            if (which == SDL_TOUCH_MOUSEID) return;
            // Only the left button acts as a touch. Motion carries no single button, so it is
            // checked through the id below.
            if (event.type != SDL_MOUSEMOTION && event.button.button != SDL_BUTTON_LEFT) return;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Only a press may create the id, so moving the mouse with no button held reports
            // nothing.
            int id = touchIdFor(kMouseKey, down);
            if (id < 0) return;  // motion or release without a press
            float x = float(event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x);
            float y = float(event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y);
            e.type = event.type == SDL_MOUSEMOTION ? Type::kTouchMove : down ? Type::kTouchDown : Type::kTouchUp;
            e.touchId = id;
            e.position = windowToPixels(x, y);
            // The id is already stored in the event, so it can be freed here for the next press.
            if (e.type == Type::kTouchUp) releaseTouchId(kMouseKey);
            out.push_back(e);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Touches made up from the mouse: the mouse already counts.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Finger ids are unique per device; fold the device in.
            int64_t key = (int64_t(event.tfinger.touchId) << 20) ^ int64_t(event.tfinger.fingerId);
            // A folded key that happens to equal the mouse's gets one bit flipped, so a finger
            // cannot share the mouse's entry.
            if (key == kMouseKey) key ^= 1;
            bool down = event.type == SDL_FINGERDOWN;
            int id = touchIdFor(key, down);
            if (id < 0) return;
            Size pixels = getFrameSize();
            e.type = event.type == SDL_FINGERMOTION ? Type::kTouchMove : down ? Type::kTouchDown : Type::kTouchUp;
            e.touchId = id;
            // SDL gives finger positions as fractions of the window, so they scale by the frame
            // size directly: (0.5, 0.25) in a 480x800 frame is (240, 200).
            e.position = Point(event.tfinger.x * pixels.width, event.tfinger.y * pixels.height);
            if (e.type == Type::kTouchUp) releaseTouchId(key);
            out.push_back(e);
            return;
        }
        case SDL_TEXTINPUT:
            e.type = Type::kText;
            // SDL's text field has the same size and always ends in a zero.
            static_assert(sizeof(event.text.text) == PlatformEvent::kTextCapacity);
            std::memcpy(e.text, event.text.text, sizeof(e.text));
            e.text[sizeof(e.text) - 1] = 0;
            out.push_back(e);
            return;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                // Holding the key counts as one back press. The editing keys below pass their
                // repeats on with a flag instead.
                if (event.key.repeat) return;
                e.type = Type::kBackKey;
                out.push_back(e);
                return;
            }
            using Key = PlatformEvent::Key;
            e.key = key == SDLK_BACKSPACE                        ? Key::kBackspace
                    : key == SDLK_RETURN || key == SDLK_KP_ENTER ? Key::kReturn
                    : key == SDLK_F3                             ? Key::kToggleStats
                                                                 : Key::kNone;
            // Other keys are dropped here; the characters they type arrive separately as
            // SDL_TEXTINPUT.
            if (e.key == Key::kNone) return;
            e.type = Type::kKeyDown;
            e.repeat = event.key.repeat != 0;
            out.push_back(e);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: goToBackground(out); return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: comeToForeground(out); return;
                case SDL_WINDOWEVENT_CLOSE:
                    e.type = Type::kQuit;
                    out.push_back(e);
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // Only a size the director has not been told of yet.
                    const Size size = getFrameSize();
                    if (size == _reportedSize) return;
                    // The size is read now rather than taken from the event, so when several size
                    // events wait in the queue, the first reports the current size and the rest
                    // match it and are dropped.
                    _reportedSize = size;
                    e.type = Type::kResize;
                    e.size = size;
                    out.push_back(e);
                    return;
                }
                default: return;
            }
        case SDL_APP_WILLENTERBACKGROUND: goToBackground(out); return;
        case SDL_APP_DIDENTERFOREGROUND: comeToForeground(out); return;
        case SDL_RENDER_DEVICE_RESET:
            // The GL context was made anew: every old name is invalid.
            GLContext::getInstance()->contextLost();
            return;
        // SDL also sends this after the last window closes, so one click on the close button can
        // yield two quit events.
        case SDL_QUIT:
            e.type = Type::kQuit;
            out.push_back(e);
            return;
        default: return;
    }
}

void SdlPlatform::pollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, out);
}

// Seconds from an arbitrary starting point; only differences between two calls mean anything.
double SdlPlatform::now() const { return double(SDL_GetPerformanceCounter()) / double(_frequency); }

void SdlPlatform::sleep(double seconds) {
    if (seconds <= 0) return;
    // SDL waits in whole milliseconds and the fraction is cut off: 0.0169 seconds asks for 16, and
    // anything under a millisecond asks for 0.
    SDL_Delay(Uint32(seconds * 1000));
}

void SdlPlatform::present() {
    if (!_window || !_context) return;
    // Some drivers (Mesa on SDL's offscreen surface) do not flush on a swap and
    // keep every frame's uploads and commands until their batch fills, so
    // memory grows by megabytes a second; flushing each frame keeps it flat.
    glFlush();
    SDL_GL_SwapWindow(_window);
}

void SdlPlatform::restoreGraphics() {
    if (!_window || !_context) return;
    // Rebuilding creates GL objects in whichever context is current, so this one must be made
    // current first.
    SDL_GL_MakeCurrent(_window, _context);
    GLContext::getInstance()->rebuildAll();
}

bool SdlPlatform::releaseGraphicsContext() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    // Making a null context current detaches it from the calling thread. A context can be current
    // on one thread at a time, so the holder must let go here before another thread can acquire
    // it.
    if (!_window || !_context || SDL_GL_MakeCurrent(_window, nullptr) != 0) return false;
    // SDL keeps the current context in data of the thread that it frees only
    // for threads of its own making: another thread letting go frees it here.
    if (SDL_ThreadID() != _thread) SDL_TLSCleanup();
    return true;
#endif
}

bool SdlPlatform::acquireGraphicsContext() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    // Returns false when there is no context yet or SDL cannot make it current on the calling
    // thread.
    return _window && _context && SDL_GL_MakeCurrent(_window, _context) == 0;
#endif
}

int SdlPlatform::showChoiceBox(const char* title, const char* message, const char* const* buttons, int count) {
    // The limit of 8 matches the fixed array below, so a larger count is refused before anything
    // is written to it.
    if (!title || !message || !buttons || count <= 0 || count > 8) return -1;
    SDL_MessageBoxButtonData data[8];
    for (int i = 0; i < count; ++i) {
        // Return picks the first button and Escape the last. With three buttons these are 0 and 2;
        // a single button gets both flags.
        data[i].flags = (i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0) |
                        (i == count - 1 ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
        data[i].buttonid = i;
        data[i].text = buttons[i] ? buttons[i] : "";
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, _window, title, message, count, data, nullptr};
    int chosen = -1;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return -1;
    // Closing the box counts as the Escape answer.
    return chosen >= 0 ? chosen : count - 1;
}

bool SdlPlatform::showMessageBox(const char* title, const char* message) {
    if (!title || !message) return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title, message, _window) == 0;
}

bool SdlPlatform::isOpenableURL(const char* url) {
    if (!url) return false;
    size_t length = std::strlen(url);
    size_t scheme = 0;
    if (length > 7 && SDL_strncasecmp(url, "http://", 7) == 0) scheme = 7;
    if (length > 8 && SDL_strncasecmp(url, "https://", 8) == 0) scheme = 8;
    if (scheme == 0 || length > 4096) return false;
    // Nothing a browser or launcher could read as a second argument or a control.
    for (size_t i = 0; i < length; ++i) {
        // As a signed char, bytes from 0x80 up would be negative and fail the `<= ' '` test;
        // unsigned, they let UTF-8 letters through.
        auto c = static_cast<unsigned char>(url[i]);
        if (c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`') return false;
    }
    return true;
}

bool SdlPlatform::openURL(const char* url) {
    if (!isOpenableURL(url)) {
        logAt(LogLevel::kWarning, "SdlPlatform: refusing to open '%s'", url ? url : "(null)");
        return false;
    }
    // SDL reports 0 once the request was launched, which does not prove that a page was shown.
    return SDL_OpenURL(url) == 0;
}

}  // namespace stage
