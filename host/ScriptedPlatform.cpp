#include "ScriptedPlatform.h"

#include <SDL2/SDL.h>

#include <utility>

namespace {
// Tap times and the clock are both sums of decimal fractions; a tap due at
// 0.35 s belongs to the frame at 21/60 s even if the two differ in the last bit.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScriptedPlatform::ScriptedPlatform(stage::Size frameSize, std::vector<ScriptedTap> taps, stage::Platform* display)
    : HeadlessPlatform(frameSize), _taps(std::move(taps)), _display(display) {}

void ScriptedPlatform::pollEvents(std::vector<stage::PlatformEvent>& out) {
    if (_display && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // One press and release a frame at most: a second press of the same finger
    // in one frame would be the same tap again.
    if (_nextTap < _taps.size() && _taps[_nextTap].time <= now() + kTimeSlack) {
        const ScriptedTap& tap = _taps[_nextTap];
        const stage::Size frame = getFrameSize();
        const float x = tap.atCentre ? frame.width / 2 : tap.x;
        const float y = tap.atCentre ? frame.height / 2 : tap.y;
        touchDown(0, x, y);
        touchUp(0, x, y);
        ++_tapsDelivered;
        while (_nextTap < _taps.size() && _taps[_nextTap].time <= now() + kTimeSlack) ++_nextTap;
    }
    HeadlessPlatform::pollEvents(out);
}

void ScriptedPlatform::present() {
    HeadlessPlatform::present();
    if (_display) _display->present();
    if (_listener) _listener->onFrameShown();
}
