#pragma once

#include "CompoundEntity.h"

class Lozenge;
class ThreeLine;

// A square frame standing on a corner (a Lozenge with one side open) with a
// spinner turning inside it, both turning anticlockwise.
class SquareLine : public CompoundEntity {
public:
    // Makes the frame and the spinner; owned.
    SquareLine();

    // Frame: 45 degrees, side W x 0.35, thickness 20, about (W x 0.5, y), one
    // turn in 5 s. Spinner: pivot (W x 0.43, y), arms W x 0.1 by 20 from 190
    // degrees, one turn in 5 s.
    void init(float y);

    // The frame's.
    float getHeight() override;

    Lozenge* getFrame() const { return frame; }
    ThreeLine* getSpinner() const { return spinner; }

protected:
    // Views of the parts, which the compound owns.
    Lozenge* frame;
    ThreeLine* spinner;
};
