#pragma once

#include "BaseEntity.h"

// A single turning bar (untinted), turned by an engine action. The game never
// makes one.
class Line : public BaseEntity {
public:
    // Makes the bar (null when the bar picture is missing); owned.
    Line();
    ~Line() override;

    // Bar of `width` x `height` centred at (x, y), turned `rotation` degrees;
    // then turns for ever, one lap per `period` seconds, clockwise when
    // direction is 1, anticlockwise otherwise.
    void init(float x, float y, float rotation, float width, float height, int direction, float period);

    // The bar's width.
    float getHeight() override;
    void addToParent(stage::Node* node) override;
    // The bar, anchored at its middle, half-length = half its width, thickness = its height.
    bool checkHit(float ballX, float ballY) override;
    void setY(float newY) override;
    void remove() override;

    stage::Scale9Sprite* getBar() const { return bar; }

protected:
    stage::Scale9Sprite* bar;  // owned reference, or null
};
