/*
 * Replaces a real window with recorded state, so whole frames can run from a script. Input methods
 * append to `_queue`, and `pollEvents` hands the lot over when the frame loop asks. `step`
 * attaches the platform to the director, moves the manual clock and runs the main loop once per
 * frame. Boxes and links are only stored for the getters to report.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "run/Director.h"

namespace stage {

HeadlessPlatform::HeadlessPlatform(Size frameSize) : _frameSize(frameSize) { _queue.reserve(32); }

// Appends after whatever `out` already holds, in the order queued. Clearing the queue means each
// event is delivered once.
void HeadlessPlatform::pollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), _queue.begin(), _queue.end());
    _queue.clear();
}

void HeadlessPlatform::present() {
    ++_presentCount;
    // Tests without GL have no current context, and GL calls need one.
    if (SDL_GL_GetCurrentContext()) glFlush();
}

void HeadlessPlatform::sleep(double seconds) {
    // Zero and negative waits are ignored, so sleeping cannot turn the clock back.
    if (seconds > 0) _clock += seconds;
}

bool HeadlessPlatform::showMessageBox(const char* title, const char* message) {
    _lastMessage = std::string(title ? title : "") + ": " + (message ? message : "");
    return true;
}

bool HeadlessPlatform::openURL(const char* url) {
    _lastURL = url ? url : "";
    return true;
}

int HeadlessPlatform::showChoiceBox(const char* title, const char* message, const char* const* buttons, int count) {
    ++_choiceCount;
    _lastChoice = std::string(title ? title : "") + ": " + (message ? message : "");
    _lastChoiceButtons.clear();
    // A null label is kept as an empty string, so positions in the list still match the button
    // indexes.
    for (int i = 0; buttons && i < count; ++i) _lastChoiceButtons.emplace_back(buttons[i] ? buttons[i] : "");
    // With two buttons a scripted 1 is returned, while a scripted 2 is out of range and gives -1.
    return _choiceAnswer < count ? _choiceAnswer : -1;
}

void HeadlessPlatform::queue(PlatformEvent::Type type, int id, float x, float y) {
    PlatformEvent e;
    e.type = type;
    e.touchId = id;
    e.position = Point(x, y);
    _queue.push_back(e);
}

void HeadlessPlatform::touchDown(int id, float x, float y) { queue(PlatformEvent::Type::kTouchDown, id, x, y); }
void HeadlessPlatform::touchMove(int id, float x, float y) { queue(PlatformEvent::Type::kTouchMove, id, x, y); }
void HeadlessPlatform::touchUp(int id, float x, float y) { queue(PlatformEvent::Type::kTouchUp, id, x, y); }
void HeadlessPlatform::touchCancel(int id, float x, float y) { queue(PlatformEvent::Type::kTouchCancel, id, x, y); }
void HeadlessPlatform::pressBack() { queue(PlatformEvent::Type::kBackKey, 0, 0, 0); }
void HeadlessPlatform::typeText(const std::string& utf8) {
    size_t at = 0;
    // Backing up stops one byte past `at`, so each pass makes progress even when the text is
    // nothing but continuation bytes. An empty string queues nothing.
    while (at < utf8.size()) {
        // As much as fits, cut before a continuation byte so no code point splits.
        size_t end = std::min(utf8.size(), at + PlatformEvent::kTextCapacity - 1);
        while (end < utf8.size() && end > at + 1 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
        PlatformEvent e;
        e.type = PlatformEvent::Type::kText;
        std::memcpy(e.text, utf8.data() + at, end - at);
        _queue.push_back(e);
        at = end;
    }
}

void HeadlessPlatform::pressKey(PlatformEvent::Key key, bool repeat) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::kKeyDown;
    e.key = key;
    e.repeat = repeat;
    _queue.push_back(e);
}

void HeadlessPlatform::resize(const Size& pixels) {
    _frameSize = pixels;
    // The event carries its own copy of the size, so two resizes before a poll arrive as two
    // events with their own sizes.
    PlatformEvent e;
    e.type = PlatformEvent::Type::kResize;
    e.size = pixels;
    _queue.push_back(e);
}

void HeadlessPlatform::enterBackground() { queue(PlatformEvent::Type::kEnterBackground, 0, 0, 0); }
void HeadlessPlatform::enterForeground() { queue(PlatformEvent::Type::kEnterForeground, 0, 0, 0); }
void HeadlessPlatform::quit() { queue(PlatformEvent::Type::kQuit, 0, 0, 0); }

int HeadlessPlatform::step(int frames, float dt) {
    Director* director = Director::getInstance();
    if (director->getPlatform() != this) director->setPlatform(this);
    int ran = 0;
    for (; ran < frames && !director->isEnded(); ++ran) {
        // The clock moves first, so `now` inside the frame already includes `dt`: from 0, three
        // steps of 0.5 show 0.5, 1.0 and 1.5.
        _clock += dt;
        director->mainLoop(dt);
    }
    return ran;
}

}  // namespace stage
