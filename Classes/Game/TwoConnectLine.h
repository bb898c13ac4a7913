#pragma once

#include "CompoundEntity.h"

class ThreeLine;

// Two spinners side by side, pivots 0.8 arm lengths apart (so each sweeps over
// the other's pivot), turning against each other at one random rate.
class TwoConnectLine : public CompoundEntity {
public:
    // Makes the two spinners; owned.
    TwoConnectLine();

    // Two draws of GameUtility::getRandom, in order: the period r x 0.5 + 2.15,
    // then the arm length L = W x 0.15 + W x 0.07 x r'. Pivots at W x 0.5 -+ L x 0.4;
    // left anticlockwise, right clockwise, arms 20 thick from 0 degrees.
    void init(float y);

    // The larger spinner's (the right one's on a tie) x 1.2.
    float getHeight() override;

    ThreeLine* getLeft() const { return left; }
    ThreeLine* getRight() const { return right; }

protected:
    // Views of the parts, which the compound owns.
    ThreeLine* left;
    ThreeLine* right;
};
