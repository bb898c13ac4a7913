#pragma once

#include "BaseEntity.h"
#include "base/Geometry.h"

class Image;

// 16 dots running around an equilateral triangle standing on its base, eight
// to a side, one side empty; moved per frame by update, one lap per period.
class TriangleMoveCircle : public BaseEntity {
public:
    static constexpr int kDotCount = 16;
    enum Vertex { kTop, kBottomRight, kBottomLeft, kVertexCount };

    // Makes the 16 tinted "blackCircle.png" dots; owned.
    TriangleMoveCircle();
    ~TriangleMoveCircle() override;

    // Triangle with its vertices `radius` from (x, y), top vertex straight up;
    // dots side / 12 across, eight going down the right side and eight along
    // the bottom; the left side starts empty.
    void init(float x, float y, float radius, float period);

    // radius x 1.2.
    float getHeight() override;
    void addToParent(stage::Node* node) override;
    // Every dot moves dt / period x sqrt(3) x radius x 3 along the sides:
    // leftwards along the bottom, up the left side, down the right side.
    void update(float dt) override;
    // As MoveCircle: any dot nearer than WIDTH / 2 + its real width / 2.
    bool checkHit(float ballX, float ballY) override;
    // Moves the vertices and every dot by the change of y.
    void setY(float newY) override;
    void remove() override;

    Image* getDot(int i) const { return dots[i]; }
    const stage::Point& getVertex(int i) const { return vertices[i]; }

protected:
    Image* dots[kDotCount];  // owned references
    stage::Point vertices[kVertexCount];
    float period = 0;
    float radius = 0;
};
