#pragma once

#include "BaseEntity.h"

// A spinner: three nine-slice arms of one pivot, 90 degrees apart (a cross
// with one arm missing), turned per frame by update.
class ThreeLine : public BaseEntity {
public:
    static constexpr int kArmCount = 3;

    // Makes the three tinted arms (null each when the bar picture is missing); owned.
    ThreeLine();
    ~ThreeLine() override;

    // Arms of `length` x `thickness`, anchored at their end (1, 0.5), pivot at
    // (x, y), turned startAngle, +90 and +180 degrees; one turn per `period`
    // seconds, clockwise when direction is 1, anticlockwise otherwise.
    void init(float x, float y, int direction, float length, float thickness, float startAngle, float period);

    // Arm 0's length.
    float getHeight() override;
    void addToParent(stage::Node* node) override;
    // Every arm turns by dt / period x 360 degrees.
    void update(float dt) override;
    // Any arm, as a bar from its far end to the pivot, of arm 0's thickness.
    bool checkHit(float ballX, float ballY) override;
    void setY(float newY) override;
    void remove() override;

    stage::Scale9Sprite* getArm(int i) const { return arms[i]; }
    float getPeriod() const { return period; }
    int getDirection() const { return direction; }

protected:
    stage::Scale9Sprite* arms[kArmCount];  // owned references, or null
    float period = 0;
    int direction = 0;
};
