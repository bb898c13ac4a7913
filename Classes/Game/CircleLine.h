#pragma once

#include "CompoundEntity.h"

class Circle;
class ThreeLine;

// A ring with a three-armed spinner turning inside it.
class CircleLine : public CompoundEntity {
public:
    // Makes the ring and the spinner; owned.
    CircleLine();

    // Ring: centre (W x 0.5, y), diameter W x 0.4, anticlockwise, one lap in 4 s.
    // Spinner: pivot (W x 0.43, y), anticlockwise, arms W x 0.1 by 20 from 130
    // degrees, one turn in 4 s.
    void init(float y);

    // The ring's.
    float getHeight() override;

    Circle* getCircle() const { return circle; }
    ThreeLine* getSpinner() const { return spinner; }

protected:
    // Views of the parts, which the compound owns.
    Circle* circle;
    ThreeLine* spinner;
};
