#pragma once

#include "CompoundEntity.h"

class Circle;

// Two equal rings side by side, touching at the centre line, turning against
// each other at one random rate.
class TwoConnectCircle : public CompoundEntity {
public:
    // Makes the two rings; owned.
    TwoConnectCircle();

    // Two draws of GameUtility::getRandom, in order: the period r x 0.5 + 2,
    // then the diameter d = W x 0.3 + W x 0.1 x r'. Left ring centred at
    // (W x 0.5 - d / 2, y), anticlockwise from 0 degrees; right ring at
    // (W x 0.5 + d / 2, y), the left's real width across, clockwise from 90 degrees.
    void init(float y);

    // The larger ring's radius (the right one's on a tie).
    float getHeight() override;

    Circle* getLeft() const { return left; }
    Circle* getRight() const { return right; }

protected:
    // Views of the parts, which the compound owns.
    Circle* left;
    Circle* right;
};
