#pragma once

#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Ref.h"

namespace stage {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class Touch;

constexpr int kNodeTagInvalid = -1;

// A scene-graph node. Children are kept ordered by z-order, ties by the order in
// which they were added. A node is "running" while it is in the running scene.
// The node-to-parent transform is: move by position, rotate clockwise by
// `rotation` degrees, skew, scale, then move by minus the anchor point in
// points (unless the anchor is ignored for the position, as for layers).
class Node : public Ref {
public:
    // A new, autoreleased, empty node (null on failure).
    static Node* create();
    ~Node() override;

    // Second construction step; false means the node is unusable.
    virtual bool init();

    // --- tree -------------------------------------------------------------
    // Adds a child (retained) with z-order and tag. A child that already has a
    // parent is refused with an assertion line. Enters the child if this node runs.
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child);
    // Removes a child; with `cleanup` its actions and timers stop too (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    // Removes this node from its parent, with clean-up.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Changes a child's z-order; it becomes the latest arrival among equals.
    virtual void reorderChild(Node* child, int zOrder);
    // Sorts children by (z-order, arrival) if anything changed since the last sort.
    void sortAllChildren();

    // Children in drawing order after `sortAllChildren` (the list itself, not a copy).
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    // The first child with `tag`, or null.
    Node* getChildByTag(int tag) const;
    Node* getParent() const { return _parent; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    int getZOrder() const { return _zOrder; }
    // Sets the z-order through the parent, so the parent re-sorts.
    void setZOrder(int zOrder);
    unsigned int getOrderOfArrival() const { return _orderOfArrival; }

    // Free slots for the owner's use; not retained.
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }
    Ref* getUserObject() const { return _userObject; }
    // Retained.
    void setUserObject(Ref* object);

    // --- geometry ---------------------------------------------------------
    const Point& getPosition() const { return _position; }
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Point(x, _position.y)); }
    void setPositionY(float y) { setPosition(Point(_position.x, y)); }

    const Point& getAnchorPoint() const { return _anchorPoint; }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    void ignoreAnchorPointForPosition(bool ignore);

    const Size& getContentSize() const { return _contentSize; }
    virtual void setContentSize(const Size& size);

    // Scale: `getScale` is meaningful only when both axes agree.
    float getScale() const { return _scaleX; }
    virtual void setScale(float scale);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);

    // Degrees, clockwise on screen.
    float getRotation() const { return _rotation; }
    virtual void setRotation(float degrees);
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);

    // The node's box in its parent's space (content box through the transform).
    Rect boundingBox() const;

    // --- look -------------------------------------------------------------
    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible);
    const Color3B& getColor() const { return _color; }
    virtual void setColor(const Color3B& color);
    uint8_t getOpacity() const { return _opacity; }
    virtual void setOpacity(uint8_t opacity);
    // Colour and opacity as drawn: the node's own, multiplied by the parent's
    // displayed ones when cascading is on (off by default).
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeColorEnabled(bool enabled);
    // Recomputes displayed colour/opacity from the parent's and passes them on.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- transforms -------------------------------------------------------
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // As above, but relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The touch in node space minus the anchor point in points.
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- running state ----------------------------------------------------
    bool isRunning() const { return _running; }
    // Called when the node (and so its subtree) enters the running scene;
    // overrides must call the base. Resumes the node's actions and timers.
    virtual void onEnter();
    // After the scene transition (there are none here): right after onEnter.
    virtual void onEnterTransitionDidFinish();
    // Called when the node leaves the running scene; pauses actions and timers.
    virtual void onExit();
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();

    // --- actions ----------------------------------------------------------
    // Runs an action on this node (retained by the action manager); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    ActionManager* getActionManager() const { return _actionManager; }

    // --- timers -----------------------------------------------------------
    // Calls the virtual `update(dt)` every frame, lower priority first.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Calls `selector` every `interval` seconds (0: every frame).
    void schedule(SelSchedule selector, float interval = 0);
    // Calls `selector` `repeat` + 1 times, first after `delay`.
    void schedule(SelSchedule selector, float interval, unsigned int repeat, float delay);
    void scheduleOnce(SelSchedule selector, float delay);
    void unschedule(SelSchedule selector);
    void unscheduleAllSelectors();
    // Pauses or resumes this node's timers and actions (not the children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    Scheduler* getScheduler() const { return _scheduler; }

    // --- drawing ----------------------------------------------------------
    // Walks the subtree in z-order: children below zero, this node, the rest.
    // Invisible nodes and their subtrees are skipped; a node whose drawn box
    // lies wholly outside the renderer's view box is not drawn (its children
    // are still visited). `parentTransform` is the parent's node-to-world
    // transform; the world transform is recomposed only when it or the node's
    // own transform changed.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws this node alone with its node-to-world transform; nothing by default.
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform);
    // The box in node space that draw() paints within; false (the default)
    // when unknown, and such a node is never culled.
    virtual bool getDrawnBox(Rect& box) const;
    // The node-to-world transform computed by the last visit.
    const AffineTransform& getLastWorldTransform() const { return _worldTransform; }

protected:
    Node();
    void markTransformDirty() { _transformDirty = _worldDirty = true; }
    void insertChild(Node* child, int zOrder);
    // Whether the drawn box, through the last world transform, misses the renderer's view.
    bool isOutOfView(const Renderer& renderer) const;
    void detachChild(Node* child, size_t index, bool cleanup);

    std::vector<Node*> _children;
    Node* _parent = nullptr;
    int _tag = kNodeTagInvalid;
    int _zOrder = 0;
    unsigned int _orderOfArrival = 0;
    bool _reorderDirty = false;

    Point _position;
    Point _anchorPoint;
    Point _anchorPointInPoints;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _skewX = 0, _skewY = 0;
    bool _ignoreAnchorPointForPosition = false;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    AffineTransform _worldTransform;
    AffineTransform _parentWorld;  // the parent transform _worldTransform was composed with
    bool _worldDirty = true;       // the node's own transform changed since then

    bool _visible = true;
    Color3B _color;
    Color3B _displayedColor;
    uint8_t _opacity = 255;
    uint8_t _displayedOpacity = 255;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;

    bool _running = false;
    void* _userData = nullptr;
    Ref* _userObject = nullptr;

    ActionManager* _actionManager;
    Scheduler* _scheduler;
};

}  // namespace stage
