/*
 * Draws a rectangle of one colour from a quad kept ready in local coordinates. Changes of size,
 * colour, opacity, inherited colour or fill texture each end in updateQuad, so draw only has to
 * transform the stored corners and choose a shader. Code that changes one of these fields directly
 * must call updateQuad itself, or the old quad stays on screen.
 */
#include "scene/LayerColor.h"

#include "base/EngineContext.h"
#include "render/DrawState.h"
#include "render/GLProgram.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"
#include "render/Texture2D.h"
#include "scene/SpriteFrame.h"

namespace stage {

LayerColor* LayerColor::create() {
    Size win = engine().view().winSize;
    return create(Color4B{0, 0, 0, 0}, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = engine().view().winSize;
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    Size win = engine().view().winSize;
    return initWithColor(Color4B{0, 0, 0, 0}, win.width, win.height);
}

// Layer::init gives the layer the full window size first, and the requested size replaces it at
// the end.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // The fields are set directly, so the displayed values have to be worked out here. Without a
    // cascading parent, white and 255 are passed, which leave the layer's own colour and opacity
    // unchanged.
    _color = {color.r, color.g, color.b};
    _opacity = color.a;
    updateDisplayedColor(_parent && _parent->isCascadeColorEnabled() ? _parent->getDisplayedColor() : Color3B::kWhite);
    updateDisplayedOpacity(_parent && _parent->isCascadeOpacityEnabled() ? _parent->getDisplayedOpacity() : 255);
    setContentSize(Size(width, height));
    return true;
}

LayerColor::~LayerColor() { releaseAndNull(_fillTexture); }

// Only the texture is retained; the frame is read here and not needed afterwards. A null frame
// releases the texture, and draw goes back to the plain-colour program.
void LayerColor::setFillFrame(SpriteFrame* frame) {
    Texture2D* texture = frame ? frame->getTexture() : nullptr;
    assignRetained(_fillTexture, texture);
    if (texture) {
        // Every corner samples the middle of the block: filtering never reaches its edges.
        const Rect& r = frame->getRect();
        const Size page = texture->getContentSize();
        // The middle of the frame as a fraction of the page. A 4 by 4 frame at (100, 40) on a 512
        // by 256 page gives u = 102 / 512, about 0.199, and v = 42 / 256, about 0.164.
        _fillU = (r.origin.x + r.size.width / 2) / page.width;
        _fillV = (r.origin.y + r.size.height / 2) / page.height;
    }
    updateQuad();
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

// The base class stores the size first because updateQuad reads it back from _contentSize. The
// overrides below keep the same order.
void LayerColor::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    updateQuad();
}

void LayerColor::setColor(const Color3B& color) {
    Layer::setColor(color);
    updateQuad();
}

void LayerColor::setOpacity(uint8_t opacity) {
    Layer::setOpacity(opacity);
    updateQuad();
}

// A parent's fade or tint arrives through the updateDisplayed methods and not the setters, so the
// quad has to be refreshed here as well.
void LayerColor::updateDisplayedOpacity(uint8_t parentOpacity) {
    Layer::updateDisplayedOpacity(parentOpacity);
    updateQuad();
}

void LayerColor::updateDisplayedColor(const Color3B& parentColor) {
    Layer::updateDisplayedColor(parentColor);
    updateQuad();
}

// All four corners share one colour and one texture point, so the fill is even. Position is left
// out: moving the layer needs no rebuild, as draw applies the world transform.
void LayerColor::updateQuad() {
    Color4B color = Renderer::vertexColor(_displayedColor, _displayedOpacity);
    const float u = _fillTexture ? _fillU : 0, v = _fillTexture ? _fillV : 0;
    _quad.bl = {0, 0, color, u, v};
    _quad.br = {_contentSize.width, 0, color, u, v};
    _quad.tl = {0, _contentSize.height, color, u, v};
    _quad.tr = {_contentSize.width, _contentSize.height, color, u, v};
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    // Invisible only under premultiplied blending, where zero opacity contributes nothing; other
    // blend modes still draw.
    if (_displayedOpacity == 0 && _blend == BlendFunc::kAlphaPremultiplied) return;
    // Transforms a copy, so _quad stays in local coordinates for the next frame.
    const Quad out = transformedQuad(_quad, world);
    // The program must match the texture in the draw state: the plain-colour one samples none, the
    // textured one needs _fillTexture.
    const BuiltinShader shader = _fillTexture ? BuiltinShader::kPositionTextureColor : BuiltinShader::kPositionColor;
    GLProgram* program = ShaderCache::getInstance()->getBuiltinProgram(shader);
    renderer.drawQuad(out, DrawState{_fillTexture, program, _blend, PrimitiveMode::kTriangles});
}

}  // namespace stage
