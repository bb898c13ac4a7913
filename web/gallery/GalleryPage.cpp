// The gallery in a browser page: the desktop gallery's menu and examples on
// the browser backend, the Java side answered by the page as for the game
// (WebHost). The page (gallery.html) has mounted the browser's storage at
// /data and preloaded the gallery's package at /assets before main runs;
// "?example=NAME" opens one example, the menu otherwise.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Gallery.h"
#include "GalleryApp.h"
#include "TypingBridge.h"
#include "WebHost.h"
#include "WebOptions.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebRunLoop.h"
#include "render/Renderer.h"

extern "C" {
// From tobble_web.js.
char* tobble_web_query();
void tobble_web_fail(const char* message);
void tobble_web_started();
void tobble_web_first_frame();
void tobble_web_ended();
}

namespace {

// Counts the frames, tells the page of the first one and of the end, and
// keeps the page's text field in step with the edit box that types.
class GalleryWatch : public stage::FrameObserver {
public:
    void onFrame(unsigned long frame, double) override {
        frames = frame;
        if (frame == 1) tobble_web_first_frame();
        typing.onFrame();
    }
    void onEnded() override { tobble_web_ended(); }

    unsigned long frames = 0;
    TypingBridge typing;
};

struct Page {
    WebOptions options;
    stage::WebPlatform platform;
    stage::Renderer renderer;
    GalleryWatch watch;
    GalleryApp* app = nullptr;
    std::string answer;  // the last hook's text, valid until the next call
};

Page* gPage = nullptr;

}  // namespace

extern "C" {

// The run report: the example shown ("menu" for the menu), the frames drawn,
// the last frame's draw calls and quads, then the example's own figures.
EMSCRIPTEN_KEEPALIVE const char* tobble_report() {
    if (!gPage) return "{}";
    const Gallery* gallery = Gallery::shared();
    const stage::RenderCounters& counters = gPage->renderer.getLastFrameCounters();
    char head[160];
    std::snprintf(head, sizeof head, "{\"example\":\"%s\",\"frames\":%lu,\"draws\":%d,\"quads\":%d",
                  gallery->shownName().c_str(), gPage->watch.frames, counters.drawCalls, counters.quads);
    gPage->answer = head + gallery->shownReport() + gPage->watch.typing.reportJson() + "}";
    return gPage->answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void tobble_dialog_answer(int id, int button) { WebHost::answerDialog(id, button); }

EMSCRIPTEN_KEEPALIVE void tobble_pause() { stage::pauseBrowserLoop(); }

EMSCRIPTEN_KEEPALIVE void tobble_resume() { stage::resumeBrowserLoop(); }

}  // extern "C"

int main() {
    gPage = new Page();
    char* query = tobble_web_query();
    gPage->options = parseWebOptions(query ? query : "");
    std::free(query);
    std::string example = gPage->options.example;
    if (!example.empty() && !findExample(example)) {
        stage::logAt(stage::LogLevel::kWarning, "gallery: no example '%s'; the menu instead", example.c_str());
        example.clear();
    }

    stage::FileUtils* files = stage::FileUtils::getInstance();
    files->setResourceRoot("/assets/");
    files->setWritablePath("/data/");
    WebHost::install();

    if (!gPage->platform.init()) {
        tobble_web_fail("This browser cannot draw the gallery (no WebGL).");
        return 1;
    }
    gPage->app = new GalleryApp(&gPage->renderer, example);
    stage::WebRunOptions run;
    run.fixedStep = gPage->options.fixedStep;
    run.stopAfter = gPage->options.stopAfter;
    if (!stage::runInBrowser(*gPage->app, gPage->platform, run, &gPage->watch)) {
        tobble_web_fail("The gallery could not start.");
        return 1;
    }
    tobble_web_started();
    return 0;
}
