#pragma once

#include "DotCircuit.h"

// 16 dots running around an equilateral triangle standing on its base, eight
// to a side, one side empty; moved per frame by update, one lap per period.
class TriangleMoveCircle : public DotCircuit {
public:
    static constexpr int kDotCount = 16;
    enum Vertex { kTop, kBottomRight, kBottomLeft, kVertexCount };

    // Makes the 16 tinted "blackCircle.png" dots; owned.
    TriangleMoveCircle() : DotCircuit(kDotCount, kVertexCount) {}

    // Triangle with its vertices `radius` from (x, y), top vertex straight up;
    // dots side / 12 across, eight going down the right side and eight along
    // the bottom; the left side starts empty.
    void init(float x, float y, float radius, float period);

    // radius x 1.2.
    float getHeight() override;

    const stage::Point& getVertex(int i) const { return corners[i]; }

protected:
    // dt / period x sqrt(3) x radius x 3: leftwards along the bottom, up the
    // left side, down the right side.
    float lapStep(float dt) const override;
    void walk(float& px, float& py, float step) const override;

    float radius = 0;
};
