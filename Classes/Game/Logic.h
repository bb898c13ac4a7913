#pragma once

// Stateless collision geometry in the plane of the play screen's moving layer.
// Everything is single precision; square roots are taken in double and
// narrowed. Every comparison is strict.
class Logic {
public:
    Logic() {}
    ~Logic() {}

    // Distance from (x0, y0) to the infinite line through (x1, y1) and (x2, y2).
    // The two line points must differ.
    static float getDistance(float x0, float y0, float x1, float y1, float x2, float y2);
    // Whether v lies strictly inside the span a..b (either order) widened by
    // margin on both sides.
    static bool inDistance(float v, float a, float b, float margin);
    // Whether a ball of diameter d at (x, y) touches the bar of thickness t from
    // (x1, y1) to (x2, y2): within d/2 + t/2 of the bar's line, and inside the
    // axis-aligned box of its ends widened by the ball's radius alone.
    static bool detectHit(float x, float y, float d, float x1, float y1, float x2, float y2, float t);
    // Distance between two points.
    static float getDistance2Point(float xa, float ya, float xb, float yb);
    // Whether a ball of diameter d at (x, y) touches the ring of outer diameter D
    // (inner radius D/2 x RATE) centred at (cx, cy): true when the ball's centre,
    // far side or near side along the line of centres lies in the band.
    static bool detectHitCircle(float x, float y, float d, float cx, float cy, float D);

    // Bar ends, with angles converted at pi = 3.14 and cosine and sine in double.
    // A bar anchored at its middle (px, py), turned `rotation` degrees clockwise,
    // of half-length h: the ball of diameter d against it as detectHit.
    static bool detectHitBar(float x, float y, float d, float px, float py, float rotation, float h, float t);
    // A spinner arm anchored at its end (pivot (px, py), anchor (1, 0.5)) of
    // length `length`: the bar from its far end to the pivot.
    static bool detectHitArm(float x, float y, float d, float px, float py, float rotation, float length, float t);
};
