#pragma once

#include <string>

#include "base/Geometry.h"

namespace stage {
class Layer;
class Node;
}  // namespace stage

class ParticleEffect;

// The one place that starts short-lived visual effects; one instance for the
// run, the global `effectMgr`. This build offers the particle bursts only.
// Main thread only.
class EffectMgr {
public:
    EffectMgr() = default;
    ~EffectMgr() = default;
    EffectMgr(const EffectMgr&) = delete;
    EffectMgr& operator=(const EffectMgr&) = delete;

    // A burst of `file` in `parent` (layer 3 when null), as ParticleEffect::create
    // makes it. The effect is autoreleased: valid until the end of the frame
    // (retain it to keep it); its `particles` is null when the file cannot be read.
    ParticleEffect* addParticleEffect(const std::string& file, stage::Node* parent);
    // The same, then at `position`, scaled by the larger of window width / 800
    // and window height / 480 (window in pixels), removed when finished, and
    // emitting for `duration` seconds (0 keeps the file's duration).
    ParticleEffect* addParticleEffect(const std::string& file, const stage::Point& position, stage::Node* parent,
                                      float duration);
    // Three bursts at (x, y) in `layer`, duration 0, in this order:
    // kFeverRing, kFeverFirewood, kFeverMini.
    void playFeverModeBgEffect(stage::Layer* layer, float x, float y);

    // The scale a positioned burst gets on a window of `pixels`.
    static float particleScale(const stage::Size& pixels);

    static constexpr const char* kFeverRing = "particles/ring.plist";
    static constexpr const char* kFeverFirewood = "particles/starfirewood.plist";
    static constexpr const char* kFeverMini = "particles/starmini.plist";
};
