#pragma once

#include "DotCircuit.h"

// 18 dots running clockwise around a square, six to a side, one side empty;
// moved per frame by update, one lap of the perimeter per period.
class MoveCircle : public DotCircuit {
public:
    static constexpr int kDotCount = 18;
    enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft, kCornerCount };

    // Makes the 18 tinted "blackCircle.png" dots; owned.
    MoveCircle() : DotCircuit(kDotCount, kCornerCount) {}

    // Square of `side` centred at (x, y); dots side / 9 across, six on each of
    // the top, right and bottom edges; the left edge starts empty.
    void init(float x, float y, float side, float period);

    // side / sqrt(2) x 1.2.
    float getHeight() override;

    const stage::Point& getCorner(int i) const { return corners[i]; }

protected:
    // dt / period x 4 x side: clockwise, turning the corners.
    float lapStep(float dt) const override;
    void walk(float& px, float& py, float step) const override;

    float side = 0;
};
