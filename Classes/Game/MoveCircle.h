#pragma once

#include "BaseEntity.h"
#include "base/Geometry.h"

class Image;

// 18 dots running clockwise around a square, six to a side, one side empty;
// moved per frame by update, one lap of the perimeter per period.
class MoveCircle : public BaseEntity {
public:
    static constexpr int kDotCount = 18;
    enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft, kCornerCount };

    // Makes the 18 tinted "blackCircle.png" dots; owned.
    MoveCircle();
    ~MoveCircle() override;

    // Square of `side` centred at (x, y); dots side / 9 across, six on each of
    // the top, right and bottom edges; the left edge starts empty.
    void init(float x, float y, float side, float period);

    // side / sqrt(2) x 1.2.
    float getHeight() override;
    void addToParent(stage::Node* node) override;
    // Every dot moves dt / period x 4 x side along the perimeter, clockwise,
    // turning the corners.
    void update(float dt) override;
    // Any dot whose centre is nearer the ball than WIDTH / 2 + its real width / 2.
    bool checkHit(float ballX, float ballY) override;
    // Moves the corners and every dot by the change of y.
    void setY(float newY) override;
    void remove() override;

    Image* getDot(int i) const { return dots[i]; }
    const stage::Point& getCorner(int i) const { return corners[i]; }

protected:
    Image* dots[kDotCount];  // owned references
    stage::Point corners[kCornerCount];
    float period = 0;
    float side = 0;
};
