#pragma once

#include "platform/sdl/SdlPlatform.h"

namespace stage {

// The browser backend: the SDL backend over SDL's Emscripten video, on the
// page's canvas "#canvas". The canvas's backing store (sized by the page to
// its box times the device pixel ratio) is the frame; a change of it, or of
// the page's safe area, is handed to the director at the next poll. The page's back gesture and Escape are the
// back key. Nothing blocks: no sleeping (the browser paces frames) and no
// modal boxes (dialogs are the page's own). Main thread; one instance.
class WebPlatform : public SdlPlatform {
public:
    // The canvas's element id, as SDL and the page know it.
    static constexpr const char* kCanvas = "#canvas";

    // Starts SDL video on the canvas at its current size; false and one log line on failure.
    bool init();

    // Platform.
    Size getFrameSize() const override;
    // SDL's events, then the page's back presses as back keys. Refits the
    // director first when the canvas was resized.
    void pollEvents(std::vector<PlatformEvent>& out) override;
    // Does nothing: the browser calls the next frame.
    void sleep(double seconds) override {}
    // A browser's own boxes block the page: none are shown.
    bool showMessageBox(const char* title, const char* message) override { return false; }
    int showChoiceBox(const char* title, const char* message, const char* const* buttons, int count) override {
        return -1;
    }
    // Opens http:// and https:// links in a new tab (no opener); false for any other.
    bool openURL(const char* url) override;
    // The page's safe-area insets (env(safe-area-inset-*)), in canvas pixels.
    EdgeInsets getSafeAreaInsets() const override;
    // A page whose main pointer is a finger.
    bool isHandheld() const override;

private:
    Size _lastSize;
    EdgeInsets _lastInsets;
};

}  // namespace stage
