#pragma once

#include "BaseEntity.h"
#include "base/Geometry.h"

class Image;

// Dots running round a polygon, one lap of its perimeter per period; moved per
// frame by update. The circuit owns the dots and the polygon's corners; a
// shape places the dots on its sides (init) and says how a dot walks on along
// its sides (walk).
class DotCircuit : public BaseEntity {
public:
    static constexpr int kMaxDots = 18;
    static constexpr int kMaxCorners = 4;

    // Drops the dots (back to the picture pool).
    ~DotCircuit() override;

    void addToParent(stage::Node* node) override;
    // Every dot walks lapStep(dt) along the sides.
    void update(float dt) override;
    // Any dot whose centre is nearer the ball than WIDTH / 2 + its real width / 2.
    bool checkHit(float ballX, float ballY) override;
    // Moves the corners and every dot by the change of y.
    void setY(float newY) override;
    void remove() override;

    Image* getDot(int i) const { return dots[i]; }

protected:
    // Makes `dotCount` tinted "blackCircle.png" dots (at most kMaxDots) round
    // a polygon of `cornerCount` corners (at most kMaxCorners).
    DotCircuit(int dotCount, int cornerCount);

    // How far a dot moves along the sides in dt seconds.
    virtual float lapStep(float dt) const = 0;
    // Moves a dot at (px, py) `step` on along the sides, turning the corners.
    virtual void walk(float& px, float& py, float step) const = 0;

    Image* dots[kMaxDots] = {};  // owned references, the first dotCount
    stage::Point corners[kMaxCorners];
    const int dotCount;
    const int cornerCount;
    float period = 0;
};
