/*
 * Keeps the pointer to the live application and runs its frame loop, timing each director frame on
 * the platform's clock and sleeping out what is left of the interval.
 */
#include "run/Application.h"

#include "base/Log.h"
#include "run/Director.h"
#include "run/Platform.h"

namespace stage {

namespace {
Application* gApplication = nullptr;
}

Application::Application() {
    STAGE_ASSERT(gApplication == nullptr, "a second Application was created");
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() { return gApplication; }

void Application::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void Application::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

int Application::run(Platform& platform, unsigned long maxFrames) {
    Director* director = Director::getInstance();
    director->setPlatform(&platform);
    if (!applicationDidFinishLaunching()) return 1;
    double last = platform.now();
    unsigned long frames = 0;
    while (!director->isEnded() && (maxFrames == 0 || frames < maxFrames)) {
        const double start = platform.now();
        // The step runs from start to start, so it includes the previous frame's sleep.
        director->mainLoop(static_cast<float>(start - last));
        last = start;
        ++frames;
        // At 1/60 s, a frame that took 10 ms sleeps about 6.7 ms; one that overran leaves nothing
        // and the next begins at once.
        const double left = director->getAnimationInterval() - (platform.now() - start);
        if (left > 0) platform.sleep(left);
    }
    // One more frame lets an ended director let go of its scene.
    if (director->isEnded()) director->mainLoop(0);
    return 0;
}

}  // namespace stage
