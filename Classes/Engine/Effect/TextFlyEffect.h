#pragma once

#include <string>

#include "BaseEffect.h"
#include "base/Geometry.h"

namespace stage {
class Node;
}

class LabelBM;

// A line of text that floats up 50 units in 1.5 s, fades out in 0.5 s and
// removes itself: 2.0 s in all. The effect lives as long as its end call-back
// (the action holds it); nobody frees it.
class TextFlyEffect : public BaseEffect {
public:
    static constexpr float kRise = 50;
    static constexpr float kRiseSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.5f;
    // Layer of the stack used when the caller names none.
    static constexpr int kDefaultLayerIndex = 3;

    TextFlyEffect() = default;
    ~TextFlyEffect() override = default;

    // A centred, unwrapped kFontNormal80 label of `text` at `position` in layer
    // `layerIndex` of the stack, running the rise, the fade and callBackFly.
    // False (one log line) when there is no such layer or the font cannot be
    // loaded. Call once.
    bool create(const stage::Point& position, const std::string& text, int layerIndex);
    // End call-back: removes `node` (the label) from its parent with clean-up.
    void callBackFly(stage::Node* node);

    // The flying label; null before create, after a failed create and once removed.
    LabelBM* getLabel() const { return label; }

private:
    LabelBM* label = nullptr;  // not retained: its action holds this effect
};
