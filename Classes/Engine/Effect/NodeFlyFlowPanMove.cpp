/*
 * Drives a two-leg flight from the per-frame update. The first call computes the arc points and
 * takes the node in as a child; update then steps the node through those points by elapsed time.
 * After the last point an engine action takes over for the straight leg and the call-back. From
 * then on update only watches for the node leaving this parent, which is the signal for the flyer
 * to remove itself.
 */
#include "NodeFlyFlowPanMove.h"

#include <cmath>
#include <numbers>

#include "action/FadeActions.h"
#include "action/MoveActions.h"
#include "action/Sequence.h"
#include "base/Log.h"

NodeFlyFlowPanMove* NodeFlyFlowPanMove::create() {
    auto* flyer = new NodeFlyFlowPanMove();
    if (flyer->init()) {
        flyer->autorelease();
        return flyer;
    }
    delete flyer;
    return nullptr;
}

NodeFlyFlowPanMove::~NodeFlyFlowPanMove() {
    stage::releaseAndNull(flyingNode);
    stage::releaseAndNull(callbackTarget);
}

bool NodeFlyFlowPanMove::init() {
    if (!stage::Node::init()) return false;
    scheduleUpdate();
    return true;
}

void NodeFlyFlowPanMove::flyFlowPanMove(stage::Node* node, const stage::Point& center, float radius, int count,
                                        const stage::Point& target, float scaleX, float scaleY, float startAngle,
                                        float sweep, float moveMillis, bool reverse, stage::Ref* owner,
                                        stage::SelCallFuncN selector) {
    targetPoint = target;
    moveDuration = moveMillis / 1000;
    stage::assignRetained(callbackTarget, owner);
    callback = selector;
    flyFlowPan(node, center, radius, count, scaleX, scaleY, startAngle, sweep, 0, reverse);
    // An empty arc would never reach the hand-over in update, so the straight leg is started here
    // instead. The node check covers a null node, for which nothing was adopted.
    if (flyingNode && points.empty()) flyMove(flyingNode, flyingNode->getPosition(), targetPoint, moveDuration);
}

void NodeFlyFlowPanMove::flyFlowPan(stage::Node* node, const stage::Point& center, float radius, int count,
                                    float scaleX, float scaleY, float startAngle, float sweep, float, bool reverse) {
    points.clear();
    nextPoint = 0;
    elapsed = 0;
    pointCount = 0;
    arcMillis = kArcMillis;
    if (!node) {
        stage::logAt(stage::LogLevel::kWarning, "NodeFlyFlowPanMove: no node to fly");
        return;
    }
    adopt(node);
    if (count < 1) {
        stage::logAt(stage::LogLevel::kWarning, "NodeFlyFlowPanMove: %d arc steps, no arc", count);
        return;
    }
    constexpr double kPi = std::numbers::pi;
    // Sweep 90 with count 3 gives steps of 30 degrees and four points, since both ends of the arc
    // are included.
    const double step = (double(sweep) * kPi / 180) / count;
    const double start = double(startAngle) * kPi / 180;
    points.reserve(size_t(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const double t = i * step;
        // The reversed arc starts at the same angle, because the added full turn changes neither
        // cosine nor sine. With start 90 and t 30 it gives 420 degrees, which is 60, where the
        // forward arc gives 120.
        const double angle = reverse ? 2 * kPi - t + start : start + t;
        points.emplace_back(float(std::cos(angle) * radius * scaleX + center.x),
                            float(std::sin(angle) * radius * scaleY + center.y));
    }
    pointCount = float(points.size());
    current = points.front();
    nextPoint = 1;
    flyingNode->setPosition(current);
}

void NodeFlyFlowPanMove::adopt(stage::Node* node) {
    // The reference is taken before the node leaves its old parent, whose release could otherwise
    // free it.
    stage::assignRetained(flyingNode, node);
    if (node->getParent() == this) return;
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    addChild(node);
}

void NodeFlyFlowPanMove::flyMove(stage::Node* node, const stage::Point& from, const stage::Point& to, float seconds) {
    if (!node) return;
    moving = true;
    node->setPosition(from);
    stage::FiniteTimeAction* done = nullptr;
    if (callbackTarget && callback) done = stage::CallFuncN::create(callbackTarget, callback);
    // From here the action holds the target; the flyer may be that target itself.
    stage::releaseAndNull(callbackTarget);
    // A missing call-back is a trailing null, which the sequence leaves out.
    node->runAction(stage::Sequence::create(stage::MoveTo::create(seconds, to), stage::FadeOut::create(0), done));
}

void NodeFlyFlowPanMove::cleanup() {
    // A flight dropped before its straight leg lets go of the call-back target here.
    stage::releaseAndNull(callbackTarget);
    stage::Node::cleanup();
}

void NodeFlyFlowPanMove::callBackFly(stage::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
}

void NodeFlyFlowPanMove::update(float dt) {
    // True once the arc is used up or was never built. Returning here also keeps the straight leg
    // from being started a second time and guards the division by pointCount below.
    if (nextPoint >= points.size()) {
        finishIfEmptied();
        return;
    }
    // Ten points share 500 ms, so each waits 50 ms. With frames of 20 ms the test sees 0, 20, 40,
    // then 60 and steps on the fourth update; the surplus 10 ms is dropped, so the arc can last
    // longer than its nominal time.
    if (elapsed >= arcMillis / pointCount) {
        current = points[nextPoint++];
        elapsed = 0;
        // Placed here rather than at drawing time, so the flight does not depend on a renderer.
        flyingNode->setPosition(current);
    }
    elapsed += dt * 1000;
    if (nextPoint >= points.size()) flyMove(flyingNode, current, targetPoint, moveDuration);
}

void NodeFlyFlowPanMove::finishIfEmptied() {
    // Before the straight leg the node's parent does not matter. Afterwards the flyer stays as
    // long as the node is still its child, and without a parent of its own there is nothing to
    // leave.
    if (!moving || !flyingNode || flyingNode->getParent() == this || !getParent()) return;
    // In the scheduler's call to this node: keep it alive until the frame ends.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}
