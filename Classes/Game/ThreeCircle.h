#pragma once

#include "BaseEntity.h"

class Circle;

// Three concentric rings: the outer two turn together with their openings
// lined up, the inner one against them, all at one random rate.
class ThreeCircle : public BaseEntity {
public:
    // Makes the three rings; owned.
    ThreeCircle();
    ~ThreeCircle() override;

    // One draw r of GameUtility::getRandom: period r x 0.5 + 4. Outer ring
    // W x 0.7 across and middle ring 0.783 of the outer's real width, both
    // clockwise from 0 degrees; inner ring 0.61 of the outer's real width,
    // anticlockwise from 90 degrees; all centred at (x, y).
    void init(float x, float y);

    // The outer ring's x 1.1.
    float getHeight() override;
    void addToParent(stage::Node* node) override;
    void update(float dt) override;
    bool checkHit(float ballX, float ballY) override;
    void setY(float newY) override;
    void remove() override;

    Circle* getOuter() const { return outer; }
    Circle* getMiddle() const { return middle; }
    Circle* getInner() const { return inner; }

protected:
    Circle* outer;
    Circle* middle;
    Circle* inner;
};
