#pragma once

#include "BaseEntity.h"

class Lozenge;
class ThreeLine;

// A square frame standing on a corner (a Lozenge with one side open) with a
// spinner turning inside it, both turning anticlockwise.
class SquareLine : public BaseEntity {
public:
    // Makes the frame and the spinner; owned.
    SquareLine();
    ~SquareLine() override;

    // Frame: 45 degrees, side W x 0.35, thickness 20, about (W x 0.5, y), one
    // turn in 5 s. Spinner: pivot (W x 0.43, y), arms W x 0.1 by 20 from 190
    // degrees, one turn in 5 s.
    void init(float y);

    // The frame's.
    float getHeight() override;
    void addToParent(stage::Node* node) override;
    void update(float dt) override;
    bool checkHit(float ballX, float ballY) override;
    void setY(float newY) override;
    void remove() override;

    Lozenge* getFrame() const { return frame; }
    ThreeLine* getSpinner() const { return spinner; }

protected:
    Lozenge* frame;
    ThreeLine* spinner;
};
