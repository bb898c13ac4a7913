#pragma once

#include <cstring>

// Easing value that means "no tween": the pose is held until the next frame.
constexpr int kTweenNaN = 10000;
// True exactly when x is the no-tween marker 10000.
inline bool isNaN(float x) { return x == kTweenNaN; }

// The key frames' easing curve, shared by playback (Tween) and by the parser,
// which eases a parent's frames when it fills in a child's.
class TweenEasing {
public:
    // Progress p eased by e: 0 for the marker, p for 0, sine-shaped otherwise
    // (e > 1 eases in and out, 0 < e <= 1 out, e < 0 in).
    static float ease(float progress, float easing);
};

// One remembered curve value, keyed by the exact bits of its progress and
// easing. Main thread only, as the whole runtime.
struct EaseMemo {
    float progress = 0;
    float easing = 0;
    float value = 0;
    bool set = false;
    bool holds(float p, float e) const {
        return set && std::memcmp(&p, &progress, sizeof p) == 0 && std::memcmp(&e, &easing, sizeof e) == 0;
    }
    float keep(float p, float e, float v) {
        progress = p;
        easing = e;
        value = v;
        set = true;
        return v;
    }
};
