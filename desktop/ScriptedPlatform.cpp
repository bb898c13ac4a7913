#include "ScriptedPlatform.h"

#include <SDL2/SDL.h>

#include <utility>

namespace {
// Tap times and the clock are both sums of decimal fractions; a tap due at
// 0.35 s belongs to the frame at 21/60 s even if the two differ in the last bit.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScriptedPlatform::ScriptedPlatform(stage::Size frameSize, std::vector<double> tapTimes, stage::Platform* display)
    : HeadlessPlatform(frameSize), _tapTimes(std::move(tapTimes)), _display(display) {}

void ScriptedPlatform::pollEvents(std::vector<stage::PlatformEvent>& out) {
    if (_display && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    const stage::Size frame = getFrameSize();
    const float x = frame.width / 2, y = frame.height / 2;
    // One press and release a frame at most: a second press of the same finger
    // in one frame would be the same tap again.
    if (_nextTap < _tapTimes.size() && _tapTimes[_nextTap] <= now() + kTimeSlack) {
        touchDown(0, x, y);
        touchUp(0, x, y);
        ++_tapsDelivered;
        while (_nextTap < _tapTimes.size() && _tapTimes[_nextTap] <= now() + kTimeSlack) ++_nextTap;
    }
    HeadlessPlatform::pollEvents(out);
}

void ScriptedPlatform::present() {
    HeadlessPlatform::present();
    if (_display) _display->present();
    if (_listener) _listener->onFrameShown();
}
