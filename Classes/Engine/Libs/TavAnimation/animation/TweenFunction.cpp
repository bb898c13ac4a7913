/*
 * Maps elapsed time to an eased value through the standard families of easing curves. tweenTo
 * picks a curve by number and runs it from 0 to 1, so its result is a fraction the caller can
 * scale. The curves keep no state, and each starts with the same duration test, so the divisions
 * by d after it never meet zero. Time is not clamped: linear at t = 3 with d = 2 gives 1.5 times
 * the change. In-out curves mostly rescale time to 0..2 and join two half-size curves at 1.
 */
#include "Libs/TavAnimation/animation/TweenFunction.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2;
// Makes backEaseIn dip about 10% of the change below the start: near t / d = 0.42 the curve
// reaches roughly -0.1 * c.
constexpr float kOvershoot = 1.70158f;

}  // namespace

// A curve over no time (or a duration that is not a number) has already arrived.
#define TWEEN_ARRIVED_IF_NO_DURATION(b, c, d) \
    if (!((d) > 0)) return (b) + (c)

// To blend two values, compute from + (to - from) * result. The result can leave 0..1 for the
// elastic and back curves, which run here with their default amplitude, period and overshoot.
float TweenFunction::tweenTo(float /*from*/, float /*to*/, float time, float duration, int type) {
    const float b = 0, c = 1;
    switch (type) {
        case kTweenLinear: return linear(time, b, c, duration);
        case kTweenSineEaseIn: return sineEaseIn(time, b, c, duration);
        case kTweenSineEaseInOut: return sineEaseInOut(time, b, c, duration);
        case kTweenSineEaseOut: return sineEaseOut(time, b, c, duration);
        case kTweenQuadEaseIn: return quadEaseIn(time, b, c, duration);
        case kTweenQuadEaseOut: return quadEaseOut(time, b, c, duration);
        case kTweenQuadEaseInOut: return quadEaseInOut(time, b, c, duration);
        case kTweenCubicEaseIn: return cubicEaseIn(time, b, c, duration);
        case kTweenCubicEaseOut: return cubicEaseOut(time, b, c, duration);
        case kTweenCubicEaseInOut: return cubicEaseInOut(time, b, c, duration);
        case kTweenQuartEaseIn: return quartEaseIn(time, b, c, duration);
        case kTweenQuartEaseOut: return quartEaseOut(time, b, c, duration);
        case kTweenQuartEaseInOut: return quartEaseInOut(time, b, c, duration);
        case kTweenQuintEaseIn: return quintEaseIn(time, b, c, duration);
        case kTweenQuintEaseOut: return quintEaseOut(time, b, c, duration);
        case kTweenQuintEaseInOut: return quintEaseInOut(time, b, c, duration);
        case kTweenExpoEaseIn: return expoEaseIn(time, b, c, duration);
        case kTweenExpoEaseOut: return expoEaseOut(time, b, c, duration);
        case kTweenExpoEaseInOut: return expoEaseInOut(time, b, c, duration);
        case kTweenCircEaseIn: return circEaseIn(time, b, c, duration);
        case kTweenCircEaseOut: return circEaseOut(time, b, c, duration);
        case kTweenCircEaseInOut: return circEaseInOut(time, b, c, duration);
        case kTweenElasticEaseIn: return elasticEaseIn(time, b, c, duration);
        case kTweenElasticEaseOut: return elasticEaseOut(time, b, c, duration);
        case kTweenElasticEaseInOut: return elasticEaseInOut(time, b, c, duration);
        case kTweenBackEaseIn: return backEaseIn(time, b, c, duration);
        case kTweenBackEaseOut: return backEaseOut(time, b, c, duration);
        case kTweenBackEaseInOut: return backEaseInOut(time, b, c, duration);
        case kTweenBounceEaseIn: return bounceEaseIn(time, b, c, duration);
        case kTweenBounceEaseOut: return bounceEaseOut(time, b, c, duration);
        case kTweenBounceEaseInOut: return bounceEaseInOut(time, b, c, duration);
        default: return sineEaseInOut(time, b, c, duration);
    }
}

float TweenFunction::linear(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    return c * t / d + b;
}

float TweenFunction::sineEaseIn(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    return -c * std::cos(t / d * kHalfPi) + c + b;
}

float TweenFunction::sineEaseOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    return c * std::sin(t / d * kHalfPi) + b;
}

float TweenFunction::sineEaseInOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    // Half a cosine wave, slow at both ends: a quarter of the way through, cos(pi / 4) is about
    // 0.707, which gives about 0.146 * c.
    return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}

float TweenFunction::quadEaseIn(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d;
    return c * t * t + b;
}

float TweenFunction::quadEaseOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d;
    return -c * t * (t - 2) + b;
}

// The second half is the ease-out parabola, shifted to start at c / 2. At t / d = 0.75, t becomes
// 1.5, then 0.5, and the result is 0.875 * c.
float TweenFunction::quadEaseInOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}

float TweenFunction::cubicEaseIn(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d;
    return c * t * t * t + b;
}

float TweenFunction::cubicEaseOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    // Shifting time to -1..0 makes the curve flatten towards the end. Halfway, t is -0.5 and the
    // result is (-0.125 + 1) * c = 0.875 * c.
    t = t / d - 1;
    return c * (t * t * t + 1) + b;
}

float TweenFunction::cubicEaseInOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    // Time in the second half runs from -1 to 0 after this shift, so both branches meet at c / 2
    // when t was 1.
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}

float TweenFunction::quartEaseIn(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d;
    return c * t * t * t * t + b;
}

float TweenFunction::quartEaseOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t = t / d - 1;
    // An even power loses the sign of t, so this form negates c and subtracts 1, where the cubic
    // and quintic forms add 1. Halfway it gives 0.9375 * c.
    return -c * (t * t * t * t - 1) + b;
}

float TweenFunction::quartEaseInOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}

float TweenFunction::quintEaseIn(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d;
    return c * t * t * t * t * t + b;
}

float TweenFunction::quintEaseOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t = t / d - 1;
    return c * (t * t * t * t * t + 1) + b;
}

float TweenFunction::quintEaseInOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}

float TweenFunction::expoEaseIn(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    // The power is still 2^-10, about 0.001, at t = 0, so without the test the curve would start
    // slightly off b. At t = d the exponent is 0 and the end is exact without a test.
    return t == 0 ? b : c * std::pow(2.0f, 10 * (t / d - 1)) + b;
}

float TweenFunction::expoEaseOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    // Here the end needs the test: the formula alone stops at 1 - 2^-10, about 0.999 of the
    // change.
    return t == d ? b + c : c * (-std::pow(2.0f, -10 * t / d) + 1) + b;
}

float TweenFunction::expoEaseInOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    if (t == 0) return b;
    if (t == d) return b + c;
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2.0f, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2.0f, -10 * t) + 2) + b;
}

float TweenFunction::circEaseIn(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d;
    // Without the max, a t slightly past d would make the root's argument negative and the result
    // NaN. Halfway the curve has covered about 0.134 * c.
    return -c * (std::sqrt(std::max(0.0f, 1 - t * t)) - 1) + b;
}

float TweenFunction::circEaseOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t = t / d - 1;
    return c * std::sqrt(std::max(0.0f, 1 - t * t)) + b;
}

float TweenFunction::circEaseInOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(std::max(0.0f, 1 - t * t)) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1) + b;
}

namespace {

// The shift s of the sine within its period: a quarter period for the default
// amplitude, else where the sine first reaches c / a.
float elasticShift(float c, float& a, float p) {
    // The caller's a is rewritten because the curve multiplies by it afterwards. It takes c with
    // its sign, so a falling change gets a negative amplitude.
    if (a == 0 || a < std::fabs(c)) {
        a = c;
        return p / 4;
    }
    // Here a is at least |c|, so asin gets a value in -1..1. With c = 1, a = 2 and p = 0.3 the
    // shift is 0.025, against 0.075 for the quarter period.
    return p / (2 * kPi) * std::asin(c / a);
}

}  // namespace

float TweenFunction::elasticEaseIn(float t, float b, float c, float d, float a, float p) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    if (p == 0) p = d * 0.3f;
    const float s = elasticShift(c, a, p);
    t -= 1;
    // t is multiplied by d again because s and p are in units of time. As t nears 0 the sine tends
    // to -c / a, so the shift is what brings the curve to b + c.
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
}

float TweenFunction::elasticEaseOut(float t, float b, float c, float d, float a, float p) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    if (t == 0) return b;
    t /= d;
    if (t == 1) return b + c;
    if (p == 0) p = d * 0.3f;
    const float s = elasticShift(c, a, p);
    // The swing around b + c shrinks by a factor of 2^10 over the duration. At the start the shift
    // makes the sine term -c, which cancels the added c.
    return a * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b;
}

float TweenFunction::elasticEaseInOut(float t, float b, float c, float d, float a, float p) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    if (t == 0) return b;
    t /= d / 2;
    if (t == 2) return b + c;
    if (p == 0) p = d * 0.45f;
    const float s = elasticShift(c, a, p);
    if (t < 1) {
        t -= 1;
        return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
    }
    // Both branches use t - 1, running -1..0 and then 0..1. At the middle the sine term is -c / 2,
    // so the curve passes through b + c / 2 without a jump.
    t -= 1;
    return a * std::pow(2.0f, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * 0.5f + c + b;
}

float TweenFunction::backEaseIn(float t, float b, float c, float d, float s) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    // Passing 0 selects the default, so an overshoot of exactly 0 cannot be requested.
    if (s == 0) s = kOvershoot;
    t /= d;
    return c * t * t * ((s + 1) * t - s) + b;
}

float TweenFunction::backEaseOut(float t, float b, float c, float d, float s) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    if (s == 0) s = kOvershoot;
    t = t / d - 1;
    return c * (t * t * ((s + 1) * t + s) + 1) + b;
}

float TweenFunction::backEaseInOut(float t, float b, float c, float d, float s) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    if (s == 0) s = kOvershoot;
    // Each half covers only half the change, so a larger s is needed to keep the overshoot near
    // 10% of the whole change. The default becomes about 2.595.
    s *= 1.525f;
    t /= d / 2;
    if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
    t -= 2;
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}

float TweenFunction::bounceEaseOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    t /= d;
    if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return c * (7.5625f * t * t + 0.75f) + b;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return c * (7.5625f * t * t + 0.9375f) + b;
    }
    t -= 2.625f / 2.75f;
    return c * (7.5625f * t * t + 0.984375f) + b;
}

float TweenFunction::bounceEaseIn(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    // bounceEaseOut mirrored in time and value. It is called with a start of 0 so that b is added
    // only once. Halfway this gives (1 - 0.765625) * c = 0.234375 * c.
    return c - bounceEaseOut(d - t, 0, c, d) + b;
}

float TweenFunction::bounceEaseInOut(float t, float b, float c, float d) {
    TWEEN_ARRIVED_IF_NO_DURATION(b, c, d);
    // Each half runs a whole bounce curve at double speed and half height. At t = d / 4 the result
    // is 0.234375 / 2, about 0.117 * c.
    if (t < d / 2) return bounceEaseIn(t * 2, 0, c, d) * 0.5f + b;
    return bounceEaseOut(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}
