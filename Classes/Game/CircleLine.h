#pragma once

#include "BaseEntity.h"

class Circle;
class ThreeLine;

// A ring with a three-armed spinner turning inside it.
class CircleLine : public BaseEntity {
public:
    // Makes the ring and the spinner; owned.
    CircleLine();
    ~CircleLine() override;

    // Ring: centre (W x 0.5, y), diameter W x 0.4, anticlockwise, one lap in 4 s.
    // Spinner: pivot (W x 0.43, y), anticlockwise, arms W x 0.1 by 20 from 130
    // degrees, one turn in 4 s.
    void init(float y);

    // The ring's.
    float getHeight() override;
    void addToParent(stage::Node* node) override;
    void update(float dt) override;
    bool checkHit(float ballX, float ballY) override;
    void setY(float newY) override;
    void remove() override;

    Circle* getCircle() const { return circle; }
    ThreeLine* getSpinner() const { return spinner; }

protected:
    Circle* circle;
    ThreeLine* spinner;
};
