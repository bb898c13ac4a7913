/*
 * Scrolls by moving one container child and clips it with the GL scissor while visiting. The
 * container's position is the only record of the offset, so setters and touch handlers read it,
 * change it and write it back, through a clamp except during a bouncing drag. Clipping depends on
 * flushing the renderer's queue at both ends of the visit, because the scissor applies when GL
 * draws, not when a quad is queued.
 */
#include "scene/ScrollView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "base/Touch.h"
#include "render/Renderer.h"

namespace stage {

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ScrollView* ScrollView::create() { return create(Size(200, 200), nullptr); }

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    setTouchMode(TouchMode::kOneByOne);
    // The view size comes before the container, whose first offset is clamped against it.
    setViewSize(viewSize);
    setContainer(container ? container : Node::create());
    return _container != nullptr;
}

void ScrollView::setViewSize(const Size& size) {
    _viewSize = size;
    Node::setContentSize(size);
    // A new view size moves the limits, so the present offset is clamped again.
    if (_container) setContentOffset(getContentOffset());
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == _container) return;
    if (_container) removeChild(_container, true);
    _container = container;
    _container->ignoreAnchorPointForPosition(false);
    // With the anchor at the lower left corner, the position is that corner itself, as the offset
    // limits assume.
    _container->setAnchorPoint(Point());
    addChild(_container);
    setContentOffset(Point());
}

void ScrollView::setContainerSize(const Size& size) {
    if (!_container) return;
    _container->setContentSize(size);
    setContentOffset(getContentOffset());
}

const Size& ScrollView::getContainerSize() const {
    // Static because a reference to it is returned.
    static const Size kNone;
    return _container ? _container->getContentSize() : kNone;
}

Point ScrollView::minContainerOffset() const {
    if (!_container) return Point();
    const Size& size = _container->getContentSize();
    // A view of 200 over content of 500 gives -300, or -800 with the container scaled by 2.
    // Content smaller than the view gives 0, which pins it to the lower left.
    return Point(std::min(0.0f, _viewSize.width - size.width * _container->getScaleX()),
                 std::min(0.0f, _viewSize.height - size.height * _container->getScaleY()));
}

Point ScrollView::clampOffset(const Point& offset) const {
    const Point low = minContainerOffset();
    // The low bound never exceeds 0, as std::clamp requires.
    return Point(std::clamp(offset.x, low.x, 0.0f), std::clamp(offset.y, low.y, 0.0f));
}

void ScrollView::setContentOffset(const Point& offset) {
    if (_container) _container->setPosition(clampOffset(offset));
}

Point ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Point(); }

bool ScrollView::onTouchBegan(Touch* touch) {
    // While one finger drags, further touches are refused.
    if (!_visible || _direction == Direction::kNone || _dragging) return false;
    const Point p = convertTouchToNodeSpace(touch);
    if (!Rect(Point(), _viewSize).containsPoint(p)) return false;
    _dragging = true;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!_dragging || !_container) return;
    // The delta in this node's space (the view may be scaled).
    Point delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    if (_direction == Direction::kHorizontal) delta.y = 0;
    if (_direction == Direction::kVertical) delta.x = 0;
    Point next = _container->getPosition() + delta;
    if (_bounceable) {
        // Left unclamped until release: a pull of 40 past the start puts the offset at 40, and
        // onTouchEnded sets it back to 0 at once.
        _container->setPosition(next);
    } else {
        setContentOffset(next);
    }
}

void ScrollView::onTouchEnded(Touch* touch) {
    _dragging = false;
    setContentOffset(getContentOffset());
}

void ScrollView::onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!_visible) return;
    if (!_clipping) {
        Layer::visit(renderer, parentTransform);
        return;
    }
    // The view rectangle in window pixels, through the world transform and the projection.
    const AffineTransform world = parentTransform.after(nodeToParentTransform());
    const Rect box = world.applyToRect(Rect(Point(), _viewSize));
    const float* m = renderer.getProjection().m;
    const Rect& viewport = renderer.getViewport();
    auto toPixels = [&](float x, float y) {
        // The matrix is column-major, with the translation in elements 12 and 13. There is no
        // divide by w, which an orthographic projection does not need.
        float ndcX = m[0] * x + m[4] * y + m[12];
        float ndcY = m[1] * x + m[5] * y + m[13];
        return Point(viewport.origin.x + (ndcX + 1) / 2 * viewport.size.width,
                     viewport.origin.y + (ndcY + 1) / 2 * viewport.size.height);
    };
    Point a = toPixels(box.getMinX(), box.getMinY());
    Point b = toPixels(box.getMaxX(), box.getMaxY());
    // Min and max keep the corners ordered even if the projection flips an axis. Edges round to
    // the nearest pixel, so views sharing an edge get the same boundary.
    GLint x0 = static_cast<GLint>(std::floor(std::min(a.x, b.x) + 0.5f));
    GLint y0 = static_cast<GLint>(std::floor(std::min(a.y, b.y) + 0.5f));
    GLint x1 = static_cast<GLint>(std::floor(std::max(a.x, b.x) + 0.5f));
    GLint y1 = static_cast<GLint>(std::floor(std::max(a.y, b.y) + 0.5f));

    // Queued drawing belongs to the unclipped area; nested views intersect.
    renderer.flush(FlushReason::kCustomDraw);
    GLboolean wasOn = glIsEnabled(GL_SCISSOR_TEST);
    GLint previous[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, previous);
    // The old box counts only if the test was on. An outer range of 0 to 100 and an inner one of
    // 50 to 150 leave 50 to 100.
    if (wasOn) {
        x0 = std::max(x0, previous[0]);
        y0 = std::max(y0, previous[1]);
        x1 = std::min(x1, previous[0] + previous[2]);
        y1 = std::min(y1, previous[1] + previous[3]);
    }
    glEnable(GL_SCISSOR_TEST);
    // Boxes that do not overlap give a negative extent, which glScissor rejects while keeping the
    // old box; 0 clips everything instead.
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    Layer::visit(renderer, parentTransform);
    // The children's queued quads must be drawn before the scissor state is restored, or they
    // would escape the clip.
    renderer.flush(FlushReason::kCustomDraw);
    if (wasOn) {
        glScissor(previous[0], previous[1], previous[2], previous[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace stage
