#pragma once

#include "base/Color.h"
#include "render/Vertex.h"
#include "scene/Layer.h"

namespace stage {

class SpriteFrame;
class Texture2D;

// A layer filled with one colour and opacity. Drawn as one quad with the
// built-in plain-colour program (premultiplied vertex colours, premultiplied
// blend by default), so colour layers drawn one after the other share one GL
// call; or, given a fill frame, with the textured program over that frame, so
// that it shares the call of the sprites of the frame's texture around it.
class LayerColor : public Layer {
public:
    // An autoreleased layer of `color` covering the director's win size.
    static LayerColor* create(const Color4B& color);
    // The same with a size in design units.
    static LayerColor* create(const Color4B& color, float width, float height);
    // Transparent black, win size.
    static LayerColor* create();

    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    // Fills through `frame`, an opaque white block of an atlas page (its texture
    // retained; the frame itself is not kept), for the same colour as the plain
    // program gives; null goes back to the plain-colour program.
    void setFillFrame(SpriteFrame* frame);
    Texture2D* getFillTexture() const { return _fillTexture; }

    // Node.
    void setContentSize(const Size& size) override;
    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

    ~LayerColor() override;

protected:
    LayerColor() = default;
    void updateQuad();

    BlendFunc _blend = BlendFunc::kAlphaPremultiplied;
    Texture2D* _fillTexture = nullptr;
    float _fillU = 0, _fillV = 0;
    Quad _quad;
};

}  // namespace stage
