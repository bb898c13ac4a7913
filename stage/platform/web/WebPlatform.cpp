#include "platform/web/WebPlatform.h"

#include <emscripten/html5.h>

#include "base/Log.h"

extern "C" {
// From stage_web.js: the back presses the page caught since the last call, and
// a new tab for a link already checked here.
int stage_web_take_back_presses();
int stage_web_open_tab(const char* url);
void stage_web_safe_area(float* out);
int stage_web_handheld();
}

namespace stage {

bool WebPlatform::init() {
    // The page owns the canvas's size; SDL keeps to the element it is given.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, kCanvas);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    SdlWindowOptions options;
    // SDL's window is in CSS pixels; the backing store keeps the page's size.
    options.width = cssWidth >= 1 ? int(cssWidth) : (width > 0 ? width : options.width);
    options.height = cssHeight >= 1 ? int(cssHeight) : (height > 0 ? height : options.height);
    options.fitToScreen = false;
    options.vsync = true;
    if (!SdlPlatform::init(options)) return false;
    // SDL sized the store to its window; give the page's size back.
    if (width > 0 && height > 0) emscripten_set_canvas_element_size(kCanvas, width, height);
    _lastSize = getFrameSize();
    return true;
}

Size WebPlatform::getFrameSize() const {
    int width = 0, height = 0;
    if (emscripten_get_canvas_element_size(kCanvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width <= 0 ||
        height <= 0)
        return SdlPlatform::getFrameSize();
    return Size(float(width), float(height));
}

void WebPlatform::pollEvents(std::vector<PlatformEvent>& out) {
    const Size size = getFrameSize();
    const EdgeInsets insets = getSafeAreaInsets();
    if (size != _lastSize || insets != _lastInsets) {
        _lastSize = size;
        _lastInsets = insets;
        // A new size or new safe areas: the director lays the frame out again.
        PlatformEvent resized;
        resized.type = PlatformEvent::Type::kResize;
        resized.size = size;
        out.push_back(resized);
    }
    SdlPlatform::pollEvents(out);
    for (int presses = stage_web_take_back_presses(); presses > 0; --presses) {
        PlatformEvent back;
        back.type = PlatformEvent::Type::kBackKey;
        out.push_back(back);
    }
}

EdgeInsets WebPlatform::getSafeAreaInsets() const {
    float values[4] = {};
    stage_web_safe_area(values);
    EdgeInsets insets;
    insets.top = values[0];
    insets.left = values[1];
    insets.bottom = values[2];
    insets.right = values[3];
    return insets;
}

bool WebPlatform::isHandheld() const { return stage_web_handheld() != 0; }

bool WebPlatform::openURL(const char* url) {
    if (!isOpenableURL(url)) {
        logAt(LogLevel::kWarning, "WebPlatform: refusing to open '%s'", url ? url : "(null)");
        return false;
    }
    return stage_web_open_tab(url) != 0;
}

}  // namespace stage
