#pragma once

#include "BaseEntity.h"

// Sliding doors: two half-screen-wide nine-slice bars that meet at the centre
// line, slide apart until their gap is `gap`, and shut again, each way in
// `period` seconds; moved per frame by update.
class TwoBar : public BaseEntity {
public:
    // Makes the two tinted bars (null each when the bar picture is missing); owned.
    TwoBar();
    ~TwoBar() override;

    // Bars of W x 0.5 by `thickness` at (W x 0.25, y) and (W x 0.75, y), opening.
    void init(float y, float gap, float thickness, float period);

    // The left bar's thickness x 2.5.
    float getHeight() override;
    void addToParent(stage::Node* node) override;
    // Slides the bars by dt / period x gap / 2 each; snaps them to the exact
    // open (or shut) places on the step that reaches or passes them, and turns round.
    void update(float dt) override;
    // Left, then right, each anchored at its middle.
    bool checkHit(float ballX, float ballY) override;
    void setY(float newY) override;
    void remove() override;

    stage::Scale9Sprite* getLeft() const { return left; }
    stage::Scale9Sprite* getRight() const { return right; }
    bool isOpening() const { return opening; }

protected:
    stage::Scale9Sprite* left;   // owned reference, or null
    stage::Scale9Sprite* right;  // owned reference, or null
    float gap = 0;
    float period = 0;
    bool opening = true;
};
