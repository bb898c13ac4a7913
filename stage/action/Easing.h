#pragma once

namespace stage {
namespace easing {

// Easing curves: eased time for a time 0..1. Every curve maps 0 to exactly 0
// and 1 to exactly 1; each "out" curve is its "in" curve mirrored,
// out(t) = 1 - in(1 - t), so playing an eased motion backwards swaps them.

// t^rate, and its mirror; in-out runs `in` over the first half and `out` over the second.
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);
// A quarter of a sine wave; in-out is half a cosine wave.
float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
// 2^(10 t), scaled to run from 0 to 1 exactly (no jump at the start).
float exponentialIn(float t);
float exponentialOut(float t);
// Pulls back a little below 0 before going (overshoot 1.70158), and its mirror.
float backIn(float t);
float backOut(float t);
// A spring that grows into the end (`period` of its wave, 0.3 by convention), and its mirror.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
// Bounces into the end (out) or away from the start (in).
float bounceIn(float t);
float bounceOut(float t);

}  // namespace easing
}  // namespace stage
