#pragma once

#include "CompoundEntity.h"

class Circle;

// Three concentric rings: the outer two turn together with their openings
// lined up, the inner one against them, all at one random rate.
class ThreeCircle : public CompoundEntity {
public:
    // Makes the three rings; owned.
    ThreeCircle();

    // One draw r of GameUtility::getRandom: period r x 0.5 + 4. Outer ring
    // W x 0.7 across and middle ring 0.783 of the outer's real width, both
    // clockwise from 0 degrees; inner ring 0.61 of the outer's real width,
    // anticlockwise from 90 degrees; all centred at (x, y).
    void init(float x, float y);

    // The outer ring's x 1.1.
    float getHeight() override;

    Circle* getOuter() const { return outer; }
    Circle* getMiddle() const { return middle; }
    Circle* getInner() const { return inner; }

protected:
    // Views of the parts, which the compound owns.
    Circle* outer;
    Circle* middle;
    Circle* inner;
};
