#pragma once

#include <cstdint>

#include "action/ActionInterval.h"

namespace stage {

// Changes the target's opacity from its value at the start to `opacity`
// (rounded to the nearest step; exact at the end). No reverse (null).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    FadeTo* clone() const override;
    FadeTo* reverse() const override;

protected:
    FadeTo() = default;
    void initFade(float duration, uint8_t opacity);

    uint8_t _end = 255;
    uint8_t _start = 255;
};

// Fades from the current opacity to fully opaque (255). Reverse: FadeOut.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

private:
    FadeIn() = default;
};

// Fades from the current opacity to fully transparent (0). Reverse: FadeIn.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    FadeOut() = default;
};

}  // namespace stage
