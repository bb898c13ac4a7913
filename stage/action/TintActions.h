#pragma once

#include <cstdint>

#include "action/ActionInterval.h"
#include "base/Color.h"

namespace stage {

// Adds the deltas to the target's colour channels (each result kept within
// 0..255). Reverse: TintBy with the deltas negated.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    TintBy* clone() const override;
    TintBy* reverse() const override;

protected:
    TintBy() = default;
    int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    Color3B _start;
};

// Changes the target's colour from its value at the start to `color`: a
// TintBy whose deltas are found at the start (each channel rounded; exact at
// the end). No reverse (null).
class TintTo : public TintBy {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    TintTo* clone() const override;
    TintTo* reverse() const override;

private:
    TintTo() = default;
    Color3B _end;
};

}  // namespace stage
