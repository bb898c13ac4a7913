#pragma once

#include "BaseEntity.h"

class Image;

// A turning ring with one quarter open: "circle.png", whose open quarter is
// the one from 90 to 180 degrees of the unturned picture, measured clockwise
// from straight down (between its left and its top). An engine action turns
// it; the ball passes only through the opening.
class Circle : public BaseEntity {
public:
    static constexpr const char* kPicture = "circle.png";
    // Rings of a screen's worth of obstacles, made ahead into the picture pool.
    static constexpr int kPooledRings = 6;

    // Makes the ring picture (tinted the rings' hue, from the picture pool when
    // one waits there); owned by the circle, which hands it back to the pool.
    Circle();
    ~Circle() override;

    // Ring diameter `diameter` at (x, y), turned `angle` degrees; then turns for
    // ever, one lap per `period` seconds, clockwise when direction is 1 and
    // anticlockwise for any other value.
    void init(float x, float y, float angle, float diameter, int direction, float period);

    // The ring's radius (its real height x 0.5).
    float getHeight() override;
    void addToParent(stage::Node* node) override;
    // Nothing: the engine action turns the ring.
    void update(float /*dt*/) override {}
    // Inside the ring band (Logic::detectHitCircle with the ring's real width)
    // and not in the opening.
    bool checkHit(float ballX, float ballY) override;
    void setY(float newY) override;
    void remove() override;

    // The ball's angle around (cx, cy) in degrees, clockwise from straight down
    // (0 to 360), from atan of the offsets at pi = 3.14. Level with the centre
    // the quotient is infinite and atan gives +-90 degrees.
    static float ballAngle(float ballX, float ballY, float cx, float cy);
    // Whether angle g lies in the opening of a ring turned `rotation` degrees:
    // the quarter from (h + 90) to (h + 180), h the rotation truncated into 0..359;
    // open strictly after its first edge, and up to but not at its second.
    static bool inOpening(float g, float rotation);
    // The whole test for a ring of outer diameter `diameter` at (cx, cy).
    static bool hitRing(float ballX, float ballY, float cx, float cy, float diameter, float rotation);

    Image* getRing() const { return ring; }

protected:
    Image* ring;  // owned reference
};
