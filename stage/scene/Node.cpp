/*
 * Keeps a retained tree of nodes, works out where and in what colour they appear, and walks them
 * for drawing. Setters mostly store a value and raise a dirty flag; the transform, the world
 * transform and the child order are recomputed when next needed, chiefly in `visit`. Colour and
 * opacity go the other way and are pushed down to the children at once. Actions and timers live in
 * two engine-wide managers keyed by node pointer, so the running state decides whether they start
 * paused, and the destructor has to withdraw them.
 */
#include "scene/Node.h"

#include <algorithm>

#include "action/Action.h"
#include "action/ActionManager.h"
#include "base/EngineContext.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "render/Renderer.h"
#include "run/Scheduler.h"

namespace stage {

namespace {
// One counter serves all nodes, so the stamps are comparable among siblings though not
// consecutive. It starts at 1, which leaves 0 for a node that was never inserted.
unsigned int gNextArrival = 1;

// Exact comparison on purpose: the smallest change in a parent's transform must lead to a new
// world transform, and a false mismatch costs only one recomposition.
bool sameTransform(const AffineTransform& x, const AffineTransform& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Strict order: a node is not before itself. With z-order 0 and arrivals 5 and 9, the one stamped
// 5 is drawn first and so lies underneath.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getZOrder() != b->getZOrder()) return a->getZOrder() < b->getZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}
}  // namespace

// Both managers are fetched once and later used without a null check, the destructor included, so
// they must exist before the first node and outlive the last.
Node::Node() : _actionManager(engine().actionManager()), _scheduler(engine().scheduler()) {}

Node::~Node() {
    // Whatever is still scheduled must not call into a dead node.
    _actionManager->removeAllActionsFromTarget(this);
    _scheduler->unscheduleAllForTarget(this);
    // A child retained elsewhere outlives this node, so its parent pointer is cleared before the
    // list's reference is given up. Children get no `onExit` or `cleanup` here.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    releaseAndNull(_userObject);
}

Node* Node::create() {
    auto* node = new Node();
    if (node->init()) {
        // Autoreleased only once `init` has succeeded; on failure nothing else holds the node and
        // it can be deleted directly.
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

// --- tree -------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->_zOrder : 0, child ? child->_tag : kNodeTagInvalid); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->_tag : kNodeTagInvalid); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        STAGE_ASSERT(false, "addChild: child is null");
        return;
    }
    if (child->_parent) {
        STAGE_ASSERT(false, "addChild: child already has a parent");
        return;
    }
    if (child == this) {
        STAGE_ASSERT(false, "addChild: a node cannot be its own child");
        return;
    }
    // The list's own reference, given back in `detachChild`, `removeAllChildrenWithCleanup` or the
    // destructor.
    child->retain();
    child->_tag = tag;
    child->_parent = this;
    insertChild(child, zOrder);
    // The displayed values are settled before `onEnter`, so handlers already see the inherited
    // look. Without cascading, 255 and white are passed as neutral factors, since v * 255 / 255 is
    // v.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::kWhite);
    // Under a parent that isn't running the child stays idle; the parent's own `onEnter` reaches
    // it later.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Only stamps and appends; the caller must have retained the child and set its parent. The list
// may be out of order until `sortAllChildren` runs.
void Node::insertChild(Node* child, int zOrder) {
    child->_zOrder = zOrder;
    child->_orderOfArrival = gNextArrival++;
    _children.push_back(child);
    _reorderDirty = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Untagged nodes carry this value, so searching for it would remove some arbitrary untagged
    // child.
    if (tag == kNodeTagInvalid) return;
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Keep the child alive through its exit call-backs.
    child->retain();
    // During both call-backs the child is still in the list and still has its parent, so handlers
    // can use `getParent`.
    if (_running) child->onExit();
    if (cleanup) child->cleanup();
    // Exit handlers may have removed siblings (or the child itself): look again.
    if (index >= _children.size() || _children[index] != child) {
        auto it = std::find(_children.begin(), _children.end(), child);
        // If a handler already removed the child, the search ends at `end()` and the index equals
        // the list's size. The block below is then skipped, so the list's reference isn't released
        // twice.
        index = static_cast<size_t>(it - _children.begin());
    }
    if (index < _children.size()) {
        _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
        child->_parent = nullptr;
        child->release();
    }
    // Balances the `retain` at the top; the child may be destroyed here.
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Move the list aside first: exit handlers may touch this node's children.
    std::vector<Node*> children;
    // The local list now owns the references. A handler that tries to remove a sibling finds
    // nothing and returns, while a child added by a handler lands in the fresh list and stays.
    children.swap(_children);
    for (Node* child : children) {
        if (_running) child->onExit();
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may drop the last reference, so a caller without its own must not touch the node
    // afterwards.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->_parent != this) {
        STAGE_ASSERT(false, "reorderChild: not a child of this node");
        return;
    }
    child->_zOrder = zOrder;
    // A new stamp even for an unchanged z-order: among siblings stamped 1, 2 and 3 at the same
    // z-order, reordering the first gives it 4 or later and draws it on top.
    child->_orderOfArrival = gNextArrival++;
    _reorderDirty = true;
}

void Node::setZOrder(int zOrder) {
    if (_parent) {
        _parent->reorderChild(this, zOrder);
    } else {
        // Without a parent there is no list to sort; the value is kept and used by
        // `addChild(child)`.
        _zOrder = zOrder;
    }
}

void Node::sortAllChildren() {
    if (!_reorderDirty) return;
    // Insertion sort: stable, allocation-free and fast on an almost sorted list.
    for (size_t i = 1; i < _children.size(); ++i) {
        Node* moving = _children[i];
        size_t j = i;
        // For z-orders 0, 1, 2 and a newly appended 1, the new child moves past the 2 and stops at
        // the older 1, whose arrival is lower. One step suffices.
        while (j > 0 && drawsBefore(moving, _children[j - 1])) {
            _children[j] = _children[j - 1];
            --j;
        }
        _children[j] = moving;
    }
    _reorderDirty = false;
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kNodeTagInvalid) return nullptr;
    // Searches in list order, so when tags repeat, a sort can change which child is found.
    for (Node* child : _children) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

void Node::setUserObject(Ref* object) { assignRetained(_userObject, object); }

// --- geometry ---------------------------------------------------------------

void Node::setPosition(const Point& position) {
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Point& anchor) {
    _anchorPoint = anchor;
    // The anchor is a fraction of the content size: (0.5, 0.5) on 200 by 100 gives (100, 50).
    // `setContentSize` repeats this product, so the two must stay in step.
    _anchorPointInPoints = {_contentSize.width * anchor.x, _contentSize.height * anchor.y};
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    _anchorPointInPoints = {size.width * _anchorPoint.x, size.height * _anchorPoint.y};
    markTransformDirty();
}

void Node::setScale(float scale) {
    _scaleX = _scaleY = scale;
    markTransformDirty();
}

void Node::setScaleX(float scale) {
    _scaleX = scale;
    markTransformDirty();
}

void Node::setScaleY(float scale) {
    _scaleY = scale;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

Rect Node::boundingBox() const {
    // The content box starts at (0, 0) in node space and the transform brings in the anchor shift.
    // Children that stick out are not counted.
    return nodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- look -------------------------------------------------------------------

void Node::setVisible(bool visible) { _visible = visible; }

void Node::setColor(const Color3B& color) {
    _color = color;
    Color3B parentColor = Color3B::kWhite;
    // The parent's flag decides whether this node inherits; the node's own flag governs only its
    // children.
    if (_parent && _parent->_cascadeColor) parentColor = _parent->_displayedColor;
    updateDisplayedColor(parentColor);
}

void Node::setOpacity(uint8_t opacity) {
    _opacity = opacity;
    uint8_t parentOpacity = 255;
    if (_parent && _parent->_cascadeOpacity) parentOpacity = _parent->_displayedOpacity;
    updateDisplayedOpacity(parentOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacity = enabled;
    // Switching off hands the children the neutral value, which restores their own opacity at
    // once.
    for (Node* child : _children) child->updateDisplayedOpacity(enabled ? _displayedOpacity : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColor = enabled;
    for (Node* child : _children) child->updateDisplayedColor(enabled ? _displayedColor : Color3B::kWhite);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The product is computed as int, so it can't overflow, and the division truncates: 128 under
    // a parent at 128 gives 16384 / 255 = 64. `_opacity` stays untouched, so repeated updates
    // don't accumulate.
    _displayedOpacity = static_cast<uint8_t>(_opacity * parentOpacity / 255);
    if (_cascadeOpacity) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    _displayedColor = {static_cast<uint8_t>(_color.r * parentColor.r / 255),
                       static_cast<uint8_t>(_color.g * parentColor.g / 255),
                       static_cast<uint8_t>(_color.b * parentColor.b / 255)};
    if (_cascadeColor) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

// --- transforms -------------------------------------------------------------

const AffineTransform& Node::nodeToParentTransform() const {
    // The cache is written from a const method, so even read-only calls change the node. Code that
    // alters an input must call `markTransformDirty`, or the old matrix is returned.
    if (!_transformDirty) return _transform;
    const Point anchor = _anchorPointInPoints;
    // With the anchor ignored for the position, the position names the lower
    // left corner, while rotation and scale still pivot around the anchor.
    Point position = _position;
    // With position (300, 200) and anchor (100, 50) this gives (400, 250); the later shift by
    // minus the anchor puts an unrotated, unscaled node's corner back at (300, 200).
    if (_ignoreAnchorPointForPosition) position += anchor;
    // Clockwise on screen is negative in the y-up frame.
    const float radians = -degreesToRadians(_rotation);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Scale is folded into the rotation's columns, so it acts before the rotation. At 90 degrees c
    // is about 0 and s is -1, which turns the x axis downwards.
    AffineTransform t{c * _scaleX, s * _scaleX, -s * _scaleY, c * _scaleY, position.x, position.y};
    if (_skewX != 0 || _skewY != 0) {
        const AffineTransform skew{1, std::tan(degreesToRadians(_skewY)), std::tan(degreesToRadians(_skewX)), 1, 0, 0};
        // `after` applies its argument first, so a point is skewed before it is scaled and
        // rotated.
        t = t.after(skew);
    }
    // Composed last and thus applied first: the anchor moves to the origin, which makes it the
    // pivot, and ends up exactly at `position`.
    if (anchor.x != 0 || anchor.y != 0) t = t.after(AffineTransform::translation(-anchor.x, -anchor.y));
    _transform = t;
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverse(); }

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Climbs to the root using current values, so the result is right even before a visit, unlike
    // `getLastWorldTransform`.
    for (const Node* p = _parent; p; p = p->_parent) t = p->nodeToParentTransform().after(t);
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // A world point lying on the anchor comes out as (0, 0).
    return convertToNodeSpace(worldPoint) - _anchorPointInPoints;
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + _anchorPointInPoints);
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point();
}

// --- running state ----------------------------------------------------------

void Node::onEnter() {
    _running = true;
    // Children may be added or removed by a child's onEnter; index, not iterators.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->onEnter();
    // Releases what was scheduled while the node was idle, after the children have entered.
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Pauses without removing anything, so a node taken out with `cleanup` false continues its
    // actions and timers when it enters again.
    pauseSchedulerAndActions();
    _running = false;
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->cleanup();
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        STAGE_ASSERT(false, "runAction: action is null");
        return nullptr;
    }
    // The last argument is the paused state: an action given to an idle node waits for `onEnter`.
    // The timer calls below pass the same flag.
    _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() { _actionManager->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { _actionManager->removeAction(action); }

void Node::stopActionByTag(int tag) { _actionManager->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return _actionManager->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return _actionManager->getNumberOfRunningActionsInTarget(this); }

// --- timers -----------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) { _scheduler->scheduleUpdate(this, priority, !_running); }

void Node::unscheduleUpdate() { _scheduler->unscheduleUpdate(this); }

void Node::schedule(SelSchedule selector, float interval) {
    _scheduler->schedule(selector, this, interval, Scheduler::kRepeatForever, 0, !_running);
}

void Node::schedule(SelSchedule selector, float interval, unsigned int repeat, float delay) {
    _scheduler->schedule(selector, this, interval, repeat, delay, !_running);
}

void Node::scheduleOnce(SelSchedule selector, float delay) {
    // A repeat of 0 means a single call, as the count is of calls after the first.
    _scheduler->schedule(selector, this, 0, 0, delay, !_running);
}

void Node::unschedule(SelSchedule selector) { _scheduler->unschedule(selector, this); }

void Node::unscheduleAllSelectors() { _scheduler->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
}

// --- drawing ----------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Returning before the update leaves `_worldDirty` and `_parentWorld` alone, so changes made
    // while hidden are picked up on the next visible visit.
    if (!_visible) return;
    // A moved ancestor doesn't set this node's flag; it shows up only as a different
    // `parentTransform`.
    if (_worldDirty || !sameTransform(parentTransform, _parentWorld)) {
        _parentWorld = parentTransform;
        _worldTransform = parentTransform.after(nodeToParentTransform());
        _worldDirty = false;
    }
    sortAllChildren();
    size_t i = 0;
    // Relies on the sort just above: the loop stops at the first z-order of 0 or more, and the
    // second loop goes on from the same index. Children at -1, 0 and 2 are visited as -1, this
    // node, 0, 2.
    for (; i < _children.size() && _children[i]->_zOrder < 0; ++i) _children[i]->visit(renderer, _worldTransform);
    if (!isOutOfView(renderer)) draw(renderer, _worldTransform);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, _worldTransform);
}

bool Node::isOutOfView(const Renderer& renderer) const {
    Rect box, view;
    // Without a known box or view nothing can be ruled out, so the node is drawn. The test below
    // needs the world transform that `visit` has just refreshed.
    if (!getDrawnBox(box) || !renderer.getViewBox(view)) return false;
    // Touching the edge counts as inside: culling must never drop a visible pixel.
    return !_worldTransform.applyToRect(box).intersectsRect(view);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// A subclass opts into culling by overriding this; its box must cover all that `draw` paints, or
// visible parts vanish near the view's edge.
bool Node::getDrawnBox(Rect&) const { return false; }

}  // namespace stage
