/*
 * Cuts a texture rectangle into a three by three grid and stretches it over the content size.
 * Changing the insets or the size only marks the layout dirty; the quads are rebuilt in node space
 * when they are next asked for or drawn. Drawing then transforms and colours a copy of them, so
 * moving or tinting the node costs no new layout.
 */
#include "scene/Scale9Sprite.h"

#include <algorithm>

#include "base/Log.h"
#include "render/GLProgram.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

namespace stage {

namespace {

// Shared end of creation: a failed sprite is deleted, a good one is handed to the autorelease
// pool.
Scale9Sprite* finish(Scale9Sprite* sprite, bool ok) {
    if (!ok) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(file, Rect(), Rect()); }

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return create(file, Rect(), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    // A picture kept on an atlas page is cut from its frame there, so it batches with the page.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(file);
    // The rectangle arithmetic below assumes an upright, whole picture. A rotated or trimmed frame
    // does not fit that, so the file is then loaded as a texture of its own.
    if (frame && !frame->isRotated() && frame->getOriginalSize() == frame->getRect().size) {
        const Rect& whole = frame->getRect();
        const bool part = rect.size.width > 0 && rect.size.height > 0;
        // The caller's rectangle counts from the frame's corner: (10, 5, 20, 20) in a frame at
        // (100, 40) becomes (110, 45, 20, 20) on the page. Without a usable rectangle the whole
        // frame is taken.
        return createWithTexture(frame->getTexture(),
                                 part ? Rect(whole.origin.x + rect.origin.x, whole.origin.y + rect.origin.y,
                                             rect.size.width, rect.size.height)
                                      : whole,
                                 capInsets);
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        logAt(LogLevel::kWarning, "Scale9Sprite: cannot load %s", file.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rect, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    return finish(sprite, sprite->initWithTexture(texture, rect, capInsets));
}

Scale9Sprite::~Scale9Sprite() {
    releaseAndNull(_texture);
    releaseAndNull(_program);
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (!texture || !Node::init()) return false;
    assignRetained(_texture, texture);
    // Must be set before the insets and the content size, which are both derived from it.
    _rect = (rect.size.width > 0 && rect.size.height > 0) ? rect : Rect(Point(), texture->getContentSize());
    setAnchorPoint(Point(0.5f, 0.5f));
    setCapInsets(capInsets);
    setContentSize(_rect.size);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const Size& size = _rect.size;
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0) {
        // A 90 x 60 picture gets a 30 x 20 centre at (30, 20), leaving equal margins on opposite
        // sides.
        _capInsets = Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
    } else {
        // Keep the centre inside the picture so every slice has a sane size.
        float x = std::clamp(capInsets.origin.x, 0.0f, size.width);
        float y = std::clamp(capInsets.origin.y, 0.0f, size.height);
        // The centre is cut off at the picture's edge: in a width of 30, x = 20 with width 15
        // keeps only 10, which leaves a right inset of 0.
        _capInsets = Rect(x, y, std::min(capInsets.size.width, size.width - x),
                          std::min(capInsets.size.height, size.height - y));
    }
    _layoutDirty = true;
}

void Scale9Sprite::setShaderProgram(GLProgram* program) { assignRetained(_program, program); }

void Scale9Sprite::setContentSize(const Size& size) {
    // Negative sizes become 0, for which layout produces no quads.
    Node::setContentSize(Size(std::max(0.0f, size.width), std::max(0.0f, size.height)));
    _layoutDirty = true;
}

size_t Scale9Sprite::getQuadCount() const {
    layout();
    return _quadCount;
}

const Quad* Scale9Sprite::getQuads() const {
    layout();
    return _quads;
}

// Const because the getters call it; the quads, their count and the dirty flag are a mutable
// cache.
void Scale9Sprite::layout() const {
    if (!_layoutDirty) return;
    _layoutDirty = false;
    _quadCount = 0;
    if (!_texture || _texture->getPixelsWide() <= 0 || _texture->getPixelsHigh() <= 0) return;

    float left = _capInsets.origin.x;
    float top = _capInsets.origin.y;
    // Right and bottom insets are what the centre leaves over: width 90 with left 30 and centre 40
    // gives right 20. The lower bound of 0 absorbs rounding.
    float right = std::max(0.0f, _rect.size.width - left - _capInsets.size.width);
    float bottom = std::max(0.0f, _rect.size.height - top - _capInsets.size.height);
    float width = _contentSize.width;
    float height = _contentSize.height;
    // Too small for both corners: they shrink in proportion, the centre vanishes.
    float shrinkX = (left + right > width && left + right > 0) ? width / (left + right) : 1.0f;
    // With top and bottom of 20 each and a height of 30 the factor is 0.75. Both become 15, the
    // rows lie at 0, 15, 15, 30, and the middle one is empty.
    float shrinkY = (top + bottom > height && top + bottom > 0) ? height / (top + bottom) : 1.0f;

    const float xs[4] = {0, left * shrinkX, width - right * shrinkX, width};
    const float ys[4] = {0, bottom * shrinkY, height - top * shrinkY, height};  // y up
    // The rect and the insets are in design units, like the texture's content size.
    const float texW = _texture->getContentSize().width;
    const float texH = _texture->getContentSize().height;
    // The texture cuts use the unshrunk insets, so a corner made smaller still shows its whole
    // picture, scaled down.
    const float us[4] = {_rect.getMinX() / texW, (_rect.getMinX() + left) / texW, (_rect.getMaxX() - right) / texW,
                         _rect.getMaxX() / texW};
    // v grows downwards in the picture: row 0 of `ys` is the picture's bottom.
    const float vs[4] = {_rect.getMaxY() / texH, (_rect.getMaxY() - bottom) / texH, (_rect.getMinY() + top) / texH,
                         _rect.getMinY() / texH};

    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Empty slices are skipped and the rest packed together, so an index into the quads
            // does not tell the grid cell.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            Quad& q = _quads[_quadCount++];
            q.bl = {xs[col], ys[row], {}, us[col], vs[row]};
            q.br = {xs[col + 1], ys[row], {}, us[col + 1], vs[row]};
            q.tl = {xs[col], ys[row + 1], {}, us[col], vs[row + 1]};
            q.tr = {xs[col + 1], ys[row + 1], {}, us[col + 1], vs[row + 1]};
        }
    }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform) {
    layout();
    if (_quadCount == 0) return;
    // Colour and opacity are read at each draw, which is why changing them need not mark the
    // layout dirty.
    Color4B color = Renderer::vertexColor(_displayedColor, _displayedOpacity);
    for (size_t i = 0; i < _quadCount; ++i) _world[i] = transformedQuad(_quads[i], worldTransform, color);
    DrawState state;
    state.texture = _texture;
    state.program = _program;
    state.blend = _blend;
    renderer.drawQuads(_world, _quadCount, state);
}

}  // namespace stage
