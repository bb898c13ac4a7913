/*
 * Stateless curves that bend a time 0..1 for the ease actions. The formulas work in double, and
 * the end tests pin both ends exactly, so rounding cannot leave a motion short of its goal.
 * backOut, elasticOut and bounceIn are computed from their partners, so a change to one curve of
 * such a pair carries over to the other.
 */
#include "action/Easing.h"

#include <cmath>
#include <numbers>

namespace stage {
namespace easing {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;

// Only the time is clamped; the value may leave 0..1 in between. The value is computed before the
// test, so a NaN from pow() with a negative time and a fractional rate is dropped here.
float clampedEnds(float t, double value) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return static_cast<float>(value);
}
}  // namespace

float powerIn(float t, float rate) { return clampedEnds(t, std::pow(static_cast<double>(t), rate)); }

float powerOut(float t, float rate) { return clampedEnds(t, 1 - std::pow(1.0 - t, rate)); }

float powerInOut(float t, float rate) {
    // The halves meet at 0.5 for any rate, since both then raise 1 to that rate.
    if (t < 0.5f) return clampedEnds(t, 0.5 * std::pow(2.0 * t, rate));
    return clampedEnds(t, 1 - 0.5 * std::pow(2.0 - 2.0 * t, rate));
}

float sineIn(float t) { return clampedEnds(t, 1 - std::cos(t * kPi / 2)); }

float sineOut(float t) { return clampedEnds(t, std::sin(t * kPi / 2)); }

float sineInOut(float t) { return clampedEnds(t, 0.5 * (1 - std::cos(t * kPi))); }

// 2^10 - 1 is 1023, which makes the value 1 at time 1.
float exponentialIn(float t) { return clampedEnds(t, (std::exp2(10.0 * t) - 1) / 1023); }

float exponentialOut(float t) { return clampedEnds(t, (1 - std::exp2(-10.0 * t)) * 1024 / 1023); }

// backIn, elasticIn and bounceOut may leave 0..1 in between: that is their shape.
float backIn(float t) {
    const double s = kBackOvershoot;
    return clampedEnds(t, static_cast<double>(t) * t * ((s + 1) * t - s));
}

float backOut(float t) { return t <= 0 ? 0 : t >= 1 ? 1 : 1 - backIn(1 - t); }

float elasticIn(float t, float period) {
    const double p = period > 0 ? period : 0.3;
    const double u = t - 1.0;
    // The shift by p / 4 puts the wave at its peak at time 1: u is 0 there and -sin(-pi / 2) is 1.
    return clampedEnds(t, -std::exp2(10 * u) * std::sin((u - p / 4) * 2 * kPi / p));
}

float elasticOut(float t, float period) { return t <= 0 ? 0 : t >= 1 ? 1 : 1 - elasticIn(1 - t, period); }

float bounceOut(float t) {
    // Four parabolic arcs of falling height, each touching 1 where it ends.
    constexpr double k = 7.5625;
    double x = t;
    double value;
    if (x < 1 / 2.75) {
        value = k * x * x;
    } else if (x < 2 / 2.75) {
        // Measures from the middle of the arc. At either edge x is 0.5 / 2.75 in size, so k * x *
        // x is 0.25 and the arc reaches 1.
        x -= 1.5 / 2.75;
        value = k * x * x + 0.75;
    } else if (x < 2.5 / 2.75) {
        x -= 2.25 / 2.75;
        value = k * x * x + 0.9375;
    } else {
        x -= 2.625 / 2.75;
        value = k * x * x + 0.984375;
    }
    return clampedEnds(t, value);
}

float bounceIn(float t) { return t <= 0 ? 0 : t >= 1 ? 1 : 1 - bounceOut(1 - t); }

}  // namespace easing
}  // namespace stage
