#pragma once

#include <string>

#include "base/Color.h"
#include "render/Vertex.h"
#include "scene/Node.h"

namespace stage {

class GLProgram;
class SpriteFrame;
class Texture2D;

// A textured rectangle. The texture rectangle is in texture pixels (origin top
// left); the content size is the untrimmed size of the frame. Colour times
// displayed opacity goes premultiplied into the vertex colours. Draws through
// the renderer's queue, so sprites with the same texture, program and blend
// that are drawn one after the other share one GL call. Default program: the
// built-in textured one; default blend: premultiplied alpha. Anchor (0.5, 0.5).
class Sprite : public Node {
public:
    // An autoreleased sprite with no texture (draws nothing until given one).
    static Sprite* create();
    // Of a whole picture file (through the texture cache); null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    // Of a rectangle of a picture file.
    static Sprite* create(const std::string& file, const Rect& rect);
    // Of a whole texture, or of a rectangle of it; null without texture.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // Of an atlas frame, or of a frame by name from the sprite-frame cache.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // The texture (retained). Keeps the rectangle unless it was empty, in which
    // case the whole texture is shown.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    // Shows `rect` of the texture; the content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    // As above for an atlas rectangle: rotated texels, and the untrimmed size.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Shows an atlas frame (texture, rectangle, trim offset).
    void setDisplayFrame(SpriteFrame* frame);
    void setDisplayFrameWithName(const std::string& name);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new autoreleased frame of what is shown now.
    SpriteFrame* displayFrame() const;

    // Mirror the picture (not the children).
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return _flipX; }
    bool isFlipY() const { return _flipY; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    // Program (retained); null restores the built-in textured one.
    void setShaderProgram(GLProgram* program);
    GLProgram* getShaderProgram() const { return _program; }

    // The quad in node space (colours as of the last draw).
    const Quad& getQuad() const { return _quad; }

    // Node: queues the quad through the world transform, coloured with the
    // displayed colour and opacity.
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;
    // The quad and the content box together (subclasses may paint either).
    bool getDrawnBox(Rect& box) const override;

protected:
    Sprite();
    void updateQuadGeometry();
    void updateQuadTexCoords();

    Texture2D* _texture = nullptr;
    GLProgram* _program = nullptr;
    BlendFunc _blend = BlendFunc::kAlphaPremultiplied;
    Rect _rect;
    bool _rectRotated = false;
    Point _unflippedOffset;  // trim offset in points, y up
    bool _flipX = false;
    bool _flipY = false;
    Quad _quad;
};

}  // namespace stage
