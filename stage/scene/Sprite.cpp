/*
 * Keeps one textured quad in node space up to date and queues it for drawing. The factories lead
 * into initWithTexture or initWithSpriteFrame, which set the texture, its rectangle and the
 * content size. Two helpers derive the quad from those fields: updateQuadGeometry places the
 * corners and updateQuadTexCoords picks the texels, so code that changes the rectangle or a flip
 * runs both afterwards, while a bare texture change needs just the second. At draw time a
 * transformed, coloured copy of the quad goes to the renderer.
 */
#include "scene/Sprite.h"

#include <algorithm>
#include <utility>

#include "base/Log.h"
#include "render/DrawState.h"
#include "render/GLProgram.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

namespace stage {

namespace {
// Owns the new sprite until `init` succeeds. Then the autorelease pool takes it over, so a caller
// that wants to keep it must retain it; on failure it is deleted and the caller gets null.
template <typename Init>
Sprite* makeSprite(Sprite* sprite, Init init) {
    if (sprite && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}
}  // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() {
    releaseAndNull(_texture);
    releaseAndNull(_program);
}

Sprite* Sprite::create() {
    return makeSprite(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, false); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

bool Sprite::init() { return initWithTexture(nullptr, Rect(), false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setShaderProgram(nullptr);
    _flipX = _flipY = false;
    _unflippedOffset = Point();
    assignRetained(_texture, texture);
    // The texture has to be in place before this call, because the texture coordinates are divided
    // by its size.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // initWithTexture sized the content to the trimmed rectangle; this second step brings in the
    // trim offset and the untrimmed size.
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    assignRetained(_texture, texture);
    if (_texture && _rect.size.width <= 0 && _rect.size.height <= 0) {
        setTextureRect(Rect(Point(), _texture->getContentSize()));
    } else {
        // The same rectangle covers another fraction of a texture of another size: 50 units are
        // 0.5 of a width of 100, but 0.25 of 200.
        updateQuadTexCoords();
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    updateQuadGeometry();
    updateQuadTexCoords();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Set before setTextureRect, which rebuilds the corners from this offset.
    _unflippedOffset = frame->getOffset();
    if (frame->getTexture() != _texture) assignRetained(_texture, frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setDisplayFrameWithName(const std::string& name) {
    setDisplayFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// Compares values and the texture's identity, not the frame pointer, so another frame object with
// equal values also counts as displayed.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _unflippedOffset;
}

SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffset, _contentSize);
}

void Sprite::setFlipX(bool flip) {
    if (flip == _flipX) return;
    _flipX = flip;
    // The corners move too, since the trim offset is mirrored along with the picture.
    updateQuadGeometry();
    updateQuadTexCoords();
}

void Sprite::setFlipY(bool flip) {
    if (flip == _flipY) return;
    _flipY = flip;
    updateQuadGeometry();
    updateQuadTexCoords();
}

void Sprite::setShaderProgram(GLProgram* program) {
    if (!program) program = ShaderCache::getInstance()->getBuiltinProgram(BuiltinShader::kPositionTextureColor);
    assignRetained(_program, program);
}

void Sprite::updateQuadGeometry() {
    // The trimmed rectangle sits at its offset from the centre of the untrimmed one.
    Point offset(_flipX ? -_unflippedOffset.x : _unflippedOffset.x, _flipY ? -_unflippedOffset.y : _unflippedOffset.y);
    // With content 100x80, a 60x40 rectangle and offset (5, -10), the quad runs from (25, 10) to
    // (85, 50). Flipped in x the offset becomes -5 and the quad spans 15 to 75, the mirror image
    // within the width of 100.
    float x1 = offset.x + (_contentSize.width - _rect.size.width) / 2;
    float y1 = offset.y + (_contentSize.height - _rect.size.height) / 2;
    float x2 = x1 + _rect.size.width;
    float y2 = y1 + _rect.size.height;
    _quad.bl.x = _quad.tl.x = x1;
    _quad.br.x = _quad.tr.x = x2;
    _quad.bl.y = _quad.br.y = y1;
    _quad.tl.y = _quad.tr.y = y2;
}

void Sprite::updateQuadTexCoords() {
    if (!_texture) return;
    // The rect is in design units, like the texture's content size.
    const Size size = _texture->getContentSize();
    float w = size.width, h = size.height;
    // A rotated frame lies turned clockwise: its width runs down the texture.
    float spanX = _rectRotated ? _rect.size.height : _rect.size.width;
    float spanY = _rectRotated ? _rect.size.width : _rect.size.height;
    // A 64x64 rectangle at (16, 32) of a 256x128 texture gives left 0.0625, right 0.3125, top 0.25
    // and bottom 0.75.
    float left = _rect.origin.x / w, right = (_rect.origin.x + spanX) / w;
    float top = _rect.origin.y / h, bottom = (_rect.origin.y + spanY) / h;
    // Going right across the sprite means going down the texture here, so a horizontal flip swaps
    // top and bottom, and a vertical one swaps left and right.
    if (_rectRotated) {
        if (_flipX) std::swap(top, bottom);
        if (_flipY) std::swap(left, right);
        _quad.bl.u = left, _quad.bl.v = top;
        _quad.br.u = left, _quad.br.v = bottom;
        _quad.tl.u = right, _quad.tl.v = top;
        _quad.tr.u = right, _quad.tr.v = bottom;
    } else {
        if (_flipX) std::swap(left, right);
        if (_flipY) std::swap(top, bottom);
        _quad.bl.u = left, _quad.bl.v = bottom;
        _quad.br.u = right, _quad.br.v = bottom;
        _quad.tl.u = left, _quad.tl.v = top;
        _quad.tr.u = right, _quad.tr.v = top;
    }
}

bool Sprite::getDrawnBox(Rect& box) const {
    // The quad is axis-aligned, so two opposite corners bound it. Zero and the content size add
    // the content box, which a trim offset can push the quad out of.
    const float x0 = std::min({_quad.bl.x, _quad.tr.x, 0.0f});
    const float y0 = std::min({_quad.bl.y, _quad.tr.y, 0.0f});
    const float x1 = std::max({_quad.bl.x, _quad.tr.x, _contentSize.width});
    const float y1 = std::max({_quad.bl.y, _quad.tr.y, _contentSize.height});
    box = Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    // With premultiplied blending, zero opacity adds nothing to the target; other blend functions
    // may still change it, so those sprites are queued.
    if (!_texture || (_displayedOpacity == 0 && _blend == BlendFunc::kAlphaPremultiplied)) return;
    const Quad out = transformedQuad(_quad, world, Renderer::vertexColor(_displayedColor, _displayedOpacity));
    renderer.drawQuad(out, DrawState{_texture, _program, _blend, PrimitiveMode::kTriangles});
}

}  // namespace stage
