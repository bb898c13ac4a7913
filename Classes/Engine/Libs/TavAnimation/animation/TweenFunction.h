#pragma once

// Easing curves selectable by TweenFunction::tweenTo. Note the sine row:
// 2 is in-out and 3 is out. Any value outside 0..30 selects sine in-out.
enum TweenType {
    kTweenLinear = 0,
    kTweenSineEaseIn = 1,
    kTweenSineEaseInOut = 2,
    kTweenSineEaseOut = 3,
    kTweenQuadEaseIn = 4,
    kTweenQuadEaseOut = 5,
    kTweenQuadEaseInOut = 6,
    kTweenCubicEaseIn = 7,
    kTweenCubicEaseOut = 8,
    kTweenCubicEaseInOut = 9,
    kTweenQuartEaseIn = 10,
    kTweenQuartEaseOut = 11,
    kTweenQuartEaseInOut = 12,
    kTweenQuintEaseIn = 13,
    kTweenQuintEaseOut = 14,
    kTweenQuintEaseInOut = 15,
    kTweenExpoEaseIn = 16,
    kTweenExpoEaseOut = 17,
    kTweenExpoEaseInOut = 18,
    kTweenCircEaseIn = 19,
    kTweenCircEaseOut = 20,
    kTweenCircEaseInOut = 21,
    kTweenElasticEaseIn = 22,
    kTweenElasticEaseOut = 23,
    kTweenElasticEaseInOut = 24,
    kTweenBackEaseIn = 25,
    kTweenBackEaseOut = 26,
    kTweenBackEaseInOut = 27,
    kTweenBounceEaseIn = 28,
    kTweenBounceEaseOut = 29,
    kTweenBounceEaseInOut = 30,
};

// The standard easing equations as f(t, b, c, d): t elapsed time, b start
// value, c change, d duration. Every curve gives b + c when d is 0 or less.
class TweenFunction {
public:
    // The curve of `type` as f(time, 0, 1, duration): the eased fraction. from and to are unused.
    static float tweenTo(float from, float to, float time, float duration, int type);

    static float linear(float t, float b, float c, float d);

    static float sineEaseIn(float t, float b, float c, float d);
    static float sineEaseOut(float t, float b, float c, float d);
    static float sineEaseInOut(float t, float b, float c, float d);

    static float quadEaseIn(float t, float b, float c, float d);
    static float quadEaseOut(float t, float b, float c, float d);
    static float quadEaseInOut(float t, float b, float c, float d);

    static float cubicEaseIn(float t, float b, float c, float d);
    static float cubicEaseOut(float t, float b, float c, float d);
    static float cubicEaseInOut(float t, float b, float c, float d);

    static float quartEaseIn(float t, float b, float c, float d);
    static float quartEaseOut(float t, float b, float c, float d);
    static float quartEaseInOut(float t, float b, float c, float d);

    static float quintEaseIn(float t, float b, float c, float d);
    static float quintEaseOut(float t, float b, float c, float d);
    static float quintEaseInOut(float t, float b, float c, float d);

    // Exactly b at t = 0 and b + c at t = d.
    static float expoEaseIn(float t, float b, float c, float d);
    static float expoEaseOut(float t, float b, float c, float d);
    static float expoEaseInOut(float t, float b, float c, float d);

    // The root's argument is kept at 0 or more when t runs past d.
    static float circEaseIn(float t, float b, float c, float d);
    static float circEaseOut(float t, float b, float c, float d);
    static float circEaseInOut(float t, float b, float c, float d);

    // a amplitude (c when 0 or below |c|), p period (d * 0.3, or d * 0.45 for
    // in-out, when 0). b at t = 0, b + c at the end.
    static float elasticEaseIn(float t, float b, float c, float d, float a = 0, float p = 0);
    static float elasticEaseOut(float t, float b, float c, float d, float a = 0, float p = 0);
    static float elasticEaseInOut(float t, float b, float c, float d, float a = 0, float p = 0);

    // s overshoot (1.70158 when 0; scaled by 1.525 in in-out).
    static float backEaseIn(float t, float b, float c, float d, float s = 0);
    static float backEaseOut(float t, float b, float c, float d, float s = 0);
    static float backEaseInOut(float t, float b, float c, float d, float s = 0);

    static float bounceEaseIn(float t, float b, float c, float d);
    static float bounceEaseOut(float t, float b, float c, float d);
    static float bounceEaseInOut(float t, float b, float c, float d);
};
