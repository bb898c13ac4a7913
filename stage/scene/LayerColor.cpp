#include "scene/LayerColor.h"

#include "render/DrawState.h"
#include "render/GLProgram.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"
#include "run/Director.h"

namespace stage {

LayerColor* LayerColor::create() {
    Size win = Director::getInstance()->getWinSize();
    return create(Color4B{0, 0, 0, 0}, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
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
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B{0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    _color = {color.r, color.g, color.b};
    _opacity = color.a;
    updateDisplayedColor(_parent && _parent->isCascadeColorEnabled() ? _parent->getDisplayedColor() : Color3B::kWhite);
    updateDisplayedOpacity(_parent && _parent->isCascadeOpacityEnabled() ? _parent->getDisplayedOpacity() : 255);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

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

void LayerColor::updateDisplayedOpacity(uint8_t parentOpacity) {
    Layer::updateDisplayedOpacity(parentOpacity);
    updateQuad();
}

void LayerColor::updateDisplayedColor(const Color3B& parentColor) {
    Layer::updateDisplayedColor(parentColor);
    updateQuad();
}

void LayerColor::updateQuad() {
    Color4B color = Renderer::vertexColor(_displayedColor, _displayedOpacity);
    _quad.bl = {0, 0, color, 0, 0};
    _quad.br = {_contentSize.width, 0, color, 0, 0};
    _quad.tl = {0, _contentSize.height, color, 0, 0};
    _quad.tr = {_contentSize.width, _contentSize.height, color, 0, 0};
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    if (_displayedOpacity == 0 && _blend == BlendFunc::kAlphaPremultiplied) return;
    const Quad out = transformedQuad(_quad, world);
    GLProgram* program = ShaderCache::getInstance()->getBuiltinProgram(BuiltinShader::kPositionColor);
    renderer.drawQuad(out, DrawState{nullptr, program, _blend, PrimitiveMode::kTriangles});
}

}  // namespace stage
