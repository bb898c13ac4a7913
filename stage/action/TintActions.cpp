/*
 * Shifts a node's colour by signed amounts per channel, measured from the colour read at the
 * start. The absolute form turns its target colour into such amounts at each start and inherits
 * the update. Every update works from the start colour, so rounding does not build up from frame
 * to frame.
 */
#include "action/TintActions.h"

#include <algorithm>
#include <cmath>

#include "action/Autoreleased.h"
#include "scene/Node.h"

namespace stage {

namespace {

uint8_t channel(float from, float delta, float time) {
    // Clamped before narrowing: 250 plus 20 gives 255, where a bare cast of 270 would wrap to 14.
    return static_cast<uint8_t>(std::clamp(std::lround(from + delta * time), 0L, 255L));
}

// Signed and wider than a channel, as the result spans -255 to 255: from 100 to 40 is -60.
int16_t difference(uint8_t to, uint8_t from) { return static_cast<int16_t>(to - from); }

}  // namespace

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* action = new TintBy();
    action->initWithDuration(duration);
    action->_deltaR = deltaRed;
    action->_deltaG = deltaGreen;
    action->_deltaB = deltaBlue;
    return autoreleased(action);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintBy::update(float time) {
    _target->setColor(
        {channel(_start.r, _deltaR, time), channel(_start.g, _deltaG, time), channel(_start.b, _deltaB, time)});
}

TintBy* TintBy::clone() const { return create(_duration, _deltaR, _deltaG, _deltaB); }

TintBy* TintBy::reverse() const {
    return create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                  static_cast<int16_t>(-_deltaB));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->_end = color;
    return autoreleased(action);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

void TintTo::startWithTarget(Node* target) {
    // Reads `_start` first, which the differences below need.
    TintBy::startWithTarget(target);
    _deltaR = difference(_end.r, _start.r);
    _deltaG = difference(_end.g, _start.g);
    _deltaB = difference(_end.b, _start.b);
}

// Copies the end colour, not the deltas, which depend on the target's colour at the start.
TintTo* TintTo::clone() const { return create(_duration, _end); }

TintTo* TintTo::reverse() const { return noReverse("TintTo"); }

}  // namespace stage
