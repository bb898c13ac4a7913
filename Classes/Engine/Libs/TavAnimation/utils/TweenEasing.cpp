#include "Libs/TavAnimation/utils/TweenEasing.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The last sine-shaped ease computed. Bones of a rig mostly share their key
// frames' times, so one step eases many bones with the same progress and
// easing: they reuse the value instead of each calling sin or cos.
EaseMemo gEaseMemo;

}  // namespace

float TweenEasing::ease(float progress, float easing) {
    if (isNaN(easing)) return 0;
    if (!(easing > 1) && !(easing > 0) && !(easing < 0)) return progress;
    if (gEaseMemo.holds(progress, easing)) return gEaseMemo.value;
    float value;
    if (easing > 1) {
        value = static_cast<float>(((1 - std::cos(kPi * progress)) * 0.5f - progress) * (easing - 1) + progress);
    } else if (easing > 0) {
        value = (std::sin(progress * kPi / 2) - progress) * easing + progress;
    } else {
        value = (1 - std::cos(progress * kPi / 2) - progress) * -easing + progress;
    }
    return gEaseMemo.keep(progress, easing, value);
}
