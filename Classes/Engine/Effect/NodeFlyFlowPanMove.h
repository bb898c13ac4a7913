#pragma once

#include <vector>

#include "action/CallFunc.h"
#include "base/Geometry.h"
#include "scene/Node.h"

// Flies a node in two legs: along an arc of an ellipse around a centre,
// stepping through precomputed points in about half a second (at most one
// point a frame), then straight to a target, after which the node turns
// transparent and a call-back runs. The flown node becomes a child of the
// flyer; place the flyer in a parent whose space the points are given in.
// Once the call-back has taken the flown node away, the flyer removes itself
// from its parent. Main thread only.
class NodeFlyFlowPanMove : public stage::Node {
public:
    // Length of the arc leg, milliseconds.
    static constexpr float kArcMillis = 500;

    // A new, autoreleased flyer whose per-frame update is scheduled.
    static NodeFlyFlowPanMove* create();
    // Releases the flown node.
    ~NodeFlyFlowPanMove() override;
    bool init() override;
    // Also lets go of a call-back target not yet handed to the straight leg.
    void cleanup() override;

    // Keeps `target`, moveMillis / 1000 s for the straight leg and the
    // call-back (`callbackTarget->*callback)(flown node)`, none when either is
    // null), then flyFlowPan. With count below 1 there is no arc: the straight
    // leg starts at once from where the node stands. Call once.
    void flyFlowPanMove(stage::Node* node, const stage::Point& center, float radius, int count,
                        const stage::Point& target, float scaleX, float scaleY, float startAngle, float sweep,
                        float moveMillis, bool reverse, stage::Ref* callbackTarget, stage::SelCallFuncN callback);
    // Adopts `node` (taken from another parent without clean-up) and builds the
    // arc: count + 1 points from startAngle over sweep degrees (clockwise when
    // `reverse`), at radius x scaleX across and radius x scaleY up from
    // `center`. The node is put at the first point. The ninth argument is not
    // used. Nothing for a null node; no arc for count below 1 (one log line).
    void flyFlowPan(stage::Node* node, const stage::Point& center, float radius, int count, float scaleX, float scaleY,
                    float startAngle, float sweep, float, bool reverse);
    // The straight leg: `node` is put at `from`, moves to `to` in `seconds`,
    // turns transparent at once and then the call-back runs with it.
    void flyMove(stage::Node* node, const stage::Point& from, const stage::Point& to, float seconds);
    // A ready-made call-back: removes `node` from its parent with clean-up.
    void callBackFly(stage::Node* node);

    // Per frame (seconds): takes the next arc point once its share of the arc
    // time has passed, and starts the straight leg after the last one.
    void update(float dt) override;

    // The arc points made, in order; the first is where the node started.
    const std::vector<stage::Point>& getArcPoints() const { return points; }
    // Arc points not yet visited.
    size_t getPointsLeft() const { return points.size() - nextPoint; }
    const stage::Point& getCurrent() const { return current; }
    float getPointCount() const { return pointCount; }
    stage::Node* getFlyingNode() const { return flyingNode; }
    const stage::Point& getTargetPoint() const { return targetPoint; }
    // Straight leg, seconds.
    float getMoveDuration() const { return moveDuration; }
    // The straight leg has been started.
    bool isMoving() const { return moving; }

protected:
    NodeFlyFlowPanMove() = default;

private:
    void adopt(stage::Node* node);
    void finishIfEmptied();

    std::vector<stage::Point> points;  // every arc point; those before nextPoint are visited
    size_t nextPoint = 0;
    stage::Node* flyingNode = nullptr;  // retained
    float arcMillis = kArcMillis;
    float moveDuration = 0;
    float elapsed = 0;  // ms since the last arc step
    float pointCount = 0;
    stage::Point current;
    stage::Point targetPoint;
    stage::Ref* callbackTarget = nullptr;  // retained until the straight leg holds it
    stage::SelCallFuncN callback = nullptr;
    bool moving = false;
};
