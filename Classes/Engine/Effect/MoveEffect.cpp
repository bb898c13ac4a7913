/*
 * Lifts a node out of its parent into an effect layer at the place where it stands on screen, then
 * runs an eased curve whose last step reports the end.
 */
#include "MoveEffect.h"

#include "GUI/LayerStack.h"
#include "action/BezierActions.h"
#include "action/CallFunc.h"
#include "action/EaseActions.h"
#include "action/Sequence.h"
#include "base/Log.h"
#include "scene/Node.h"

// Both checks come before the first change, so a failed call leaves the members and the node as
// they were.
bool MoveEffect::create(stage::Node* moved, const stage::Point& to) {
    if (!moved) return false;
    stage::Node* layer = LayerStack::layer(kLayerIndex);
    if (!layer) {
        stage::logAt(stage::LogLevel::kWarning, "MoveEffect: no layer %d", kLayerIndex);
        return false;
    }
    node = moved;
    target = to;
    stage::Node* parent = node->getParent();
    // Read while the node still has its parent, whose transform the conversion needs.
    start = parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    // Held across the change of parent, which would otherwise free it.
    node->retain();
    if (parent) node->removeFromParentAndCleanup(false);
    layer->addChild(node);
    node->release();
    node->setPosition(start);

    const stage::BezierConfig curve{start, controlPoint(start, target), target};
    node->runAction(
        stage::Sequence::create(stage::EaseSineIn::create(stage::BezierTo::create(kSeconds, curve)),
                                stage::CallFunc::create(this, callfunc_selector(MoveEffect::callBackFinish))));
    return true;
}

void MoveEffect::callBackFinish() {
    if (finishReport) finishReport(this);
}

stage::Point MoveEffect::controlPoint(const stage::Point& from, const stage::Point& to) {
    // From (0, 0) to (400, 200) this gives (300, 50).
    return {from.x + (to.x - from.x) * 3 / 4, from.y + (to.y - from.y) / 4};
}
