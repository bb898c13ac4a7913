#pragma once

#include "BaseEntity.h"

// A turning rhombus of four nine-slice bars with one side (bar 0) hidden: the
// open side. Turned per frame by update about its centre.
class Lozenge : public BaseEntity {
public:
    static constexpr int kBarCount = 4;

    // Makes the four tinted bars (null each when the bar picture is missing); owned.
    Lozenge();
    ~Lozenge() override;

    // Bars of `length` x `thickness` closing a rhombus about (centreX, centreY)
    // with corners at (centreX +- length cos baseAngle, centreY) and (centreX,
    // centreY +- length sin baseAngle); bar 0 hidden. One turn per `period`
    // seconds, clockwise when direction is 1, anticlockwise otherwise.
    void init(float baseAngle, float length, float thickness, float centreX, float centreY, float period,
              int direction);
    // Puts bar i at the centre + length / 2 in the direction angles[i].
    void updatePos();

    // length / cos(baseAngle) x 0.8.
    float getHeight() override;
    void addToParent(stage::Node* node) override;
    // Turns every bar and its direction by dt / period x 360 degrees.
    void update(float dt) override;
    // Bars 1, 2 and 3 (never the hidden one), anchored at their middles.
    bool checkHit(float ballX, float ballY) override;
    // Moves the centre to y and puts the bars back around it.
    void setY(float newY) override;
    void remove() override;

    stage::Scale9Sprite* getBar(int i) const { return bars[i]; }
    float getAngle(int i) const { return angles[i]; }
    float getCentreX() const { return centreX; }
    float getCentreY() const { return centreY; }

protected:
    stage::Scale9Sprite* bars[kBarCount];  // owned references, or null
    float angles[kBarCount] = {};          // each bar's middle from the centre, degrees anticlockwise from +x
    float centreX = 0;
    float centreY = 0;
    float length = 0;
    float thickness = 0;
    float baseAngle = 0;
    float period = 0;
    int direction = 0;
};
