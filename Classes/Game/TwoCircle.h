#pragma once

#include "CompoundEntity.h"

class Circle;

// Two concentric rings turning against each other at one random rate, the
// inner one starting a quarter turn on.
class TwoCircle : public CompoundEntity {
public:
    // Makes the two rings; owned.
    TwoCircle();

    // One draw r of GameUtility::getRandom: period r x 0.5 + 3.5. Outer ring
    // W x 0.5 across, clockwise, from 0 degrees; inner ring 0.8 of the outer's
    // real width, anticlockwise, from 90 degrees; both centred at (x, y).
    void init(float x, float y);

    // The outer ring's x 1.2 (and a debug line with the outer's value).
    float getHeight() override;

    Circle* getOuter() const { return outer; }
    Circle* getInner() const { return inner; }

protected:
    // Views of the parts, which the compound owns.
    Circle* outer;
    Circle* inner;
};
