#pragma once

#include "scene/Layer.h"

namespace stage {

// A window onto a larger container node: children of the container are drawn
// clipped to the view rectangle (GL scissor) and a finger drags the container
// along the allowed direction. The content offset is the container's position;
// it stays between (view - content) and (0, 0) on each axis, except while a
// bounceable view is dragged past the ends (it snaps back on release).
// Anchor ignored for the position, like layers; touch mode one by one.
class ScrollView : public Layer {
public:
    enum class Direction { kNone = -1, kHorizontal = 0, kVertical = 1, kBoth = 2 };

    // An autoreleased view of `viewSize` showing `container` (retained as the
    // one child; null makes an empty node).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    static ScrollView* create();
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container);

    const Size& getViewSize() const { return _viewSize; }
    void setViewSize(const Size& size);
    Node* getContainer() const { return _container; }
    // Replaces the container (the old one is removed).
    void setContainer(Node* container);
    // The container's size: what can be scrolled through. The view's own
    // content size is its view size.
    void setContainerSize(const Size& size);
    const Size& getContainerSize() const;

    // Moves the container; clamped to the allowed range.
    void setContentOffset(const Point& offset);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const { return Point(); }

    Direction getDirection() const { return _direction; }
    void setDirection(Direction direction) { _direction = direction; }
    bool isBounceable() const { return _bounceable; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isClippingToBounds() const { return _clipping; }
    void setClippingToBounds(bool clipping) { _clipping = clipping; }
    bool isDragging() const { return _dragging; }

    // Touch: claims a touch that starts inside the view and drags with it.
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // Node: the children drawn inside the scissor rectangle.
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
    ScrollView() = default;
    Point clampOffset(const Point& offset) const;

    Node* _container = nullptr;  // child
    Size _viewSize;
    Direction _direction = Direction::kBoth;
    bool _bounceable = true;
    bool _clipping = true;
    bool _dragging = false;
};

}  // namespace stage
