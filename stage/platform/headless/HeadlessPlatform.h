#pragma once

#include <string>
#include <vector>

#include "run/Platform.h"

namespace stage {

// A platform with no window: a manual clock, scripted input queued until the
// next frame's poll, and no drawing. Tests drive whole frames with `step`, so a
// run is deterministic. Touch positions are window pixels, origin top left.
class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(Size frameSize = Size(480, 800));

    Size getFrameSize() const override { return _frameSize; }
    // Changes the frame size; the director sees it on the next setPlatform.
    void setFrameSize(const Size& pixels) { _frameSize = pixels; }
    void pollEvents(std::vector<PlatformEvent>& out) override;
    double now() const override { return _clock; }
    // Advances the manual clock; never blocks.
    void sleep(double seconds) override;
    // Counts the frame and, when a GL context is current (tests that draw),
    // flushes it: with no swap the driver would keep every frame's work queued.
    void present() override;
    void restoreGraphics() override { ++_restoreCount; }
    // Record the request and report success.
    bool showMessageBox(const char* title, const char* message) override;
    bool openURL(const char* url) override;
    // Records the box and answers the scripted choice (default -1: cannot show).
    int showChoiceBox(const char* title, const char* message, const char* const* buttons, int count) override;
    void setChoiceAnswer(int index) { _choiceAnswer = index; }
    // Scripted safe area and kind of screen; the director reads them with the
    // next frame size it is given.
    EdgeInsets getSafeAreaInsets() const override { return _safeInsets; }
    void setSafeAreaInsets(const EdgeInsets& pixels) { _safeInsets = pixels; }
    bool isHandheld() const override { return _handheld; }
    void setHandheld(bool handheld) { _handheld = handheld; }

    // --- scripted input, delivered at the next frame ------------------------
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id, float x, float y);
    void pressBack();
    // Typed text (UTF-8), split into text events of whole code points.
    void typeText(const std::string& utf8);
    void pressKey(PlatformEvent::Key key, bool repeat = false);
    // The window now has `pixels`: the frame size changes at once, the
    // director hears of it at the next frame, as from a real window.
    void resize(const Size& pixels);
    void enterBackground();
    void enterForeground();
    void quit();
    size_t getQueuedEventCount() const { return _queue.size(); }

    // Attaches this platform to the director if needed, then runs `frames`
    // frames: advance the clock by `dt`, then one Director::mainLoop(dt).
    // Stops early once the director has ended; returns the frames run.
    int step(int frames, float dt = 1.0f / 60);

    void advanceClock(double seconds) { _clock += seconds; }
    int getPresentCount() const { return _presentCount; }
    int getRestoreCount() const { return _restoreCount; }
    const std::string& getLastMessage() const { return _lastMessage; }
    const std::string& getLastURL() const { return _lastURL; }
    // The last choice box: "title: message" and its buttons; how many were asked for.
    const std::string& getLastChoice() const { return _lastChoice; }
    const std::vector<std::string>& getLastChoiceButtons() const { return _lastChoiceButtons; }
    int getChoiceCount() const { return _choiceCount; }

private:
    void queue(PlatformEvent::Type type, int id, float x, float y);

    Size _frameSize;
    EdgeInsets _safeInsets;
    bool _handheld = false;
    double _clock = 0;
    std::vector<PlatformEvent> _queue;
    int _presentCount = 0;
    int _restoreCount = 0;
    std::string _lastMessage;
    std::string _lastURL;
    std::string _lastChoice;
    std::vector<std::string> _lastChoiceButtons;
    int _choiceAnswer = -1;
    int _choiceCount = 0;
};

}  // namespace stage
