#pragma once

#include <string>

#include "base/Color.h"
#include "render/Vertex.h"
#include "scene/Node.h"

namespace stage {

class GLProgram;
class Texture2D;

// A nine-slice sprite: a picture cut by its cap insets into four corners that
// keep their size, four edges that stretch along one axis and a centre that
// stretches along both, laid out to fill the content size (the preferred
// size). When the size is smaller than two corners the corners shrink
// together. Cap insets are a rectangle in picture pixels, origin at the top
// left of the sprite's rectangle: its origin gives the left and top insets,
// its size the stretched centre. An empty rectangle means the middle third.
// Anchor (0.5, 0.5). Draws nine quads through the renderer's queue.
class Scale9Sprite : public Node {
public:
    // Of a whole picture file (through the texture cache), default insets;
    // null and one log line when the picture cannot be loaded. A file name that
    // the sprite-frame cache holds an unrotated, untrimmed frame of is cut from
    // that frame instead (rectangles then count from the frame's corner).
    static Scale9Sprite* create(const std::string& file);
    // Of a rectangle of a picture file, with cap insets (empty: default).
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    // Of a whole picture file with cap insets.
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    // Of a texture's rectangle (empty rect: the whole texture).
    static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);
    ~Scale9Sprite() override;

    // False without texture.
    bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);

    Texture2D* getTexture() const { return _texture; }
    // The part of the texture used, in pixels (origin top left).
    const Rect& getTextureRect() const { return _rect; }
    // The insets in use (defaults already filled in).
    const Rect& getCapInsets() const { return _capInsets; }
    void setCapInsets(const Rect& capInsets);
    // The size the slices fill; the same as the content size.
    const Size& getPreferredSize() const { return _contentSize; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    // The picture's own size (the rectangle's size).
    Size getOriginalSize() const { return _rect.size; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }
    // Program (retained); null: the built-in textured one.
    void setShaderProgram(GLProgram* program);

    // The slices in node space, as last laid out (empty ones are left out).
    size_t getQuadCount() const;
    const Quad* getQuads() const;

    // Node.
    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

protected:
    Scale9Sprite() = default;
    void layout() const;

    Texture2D* _texture = nullptr;
    GLProgram* _program = nullptr;
    BlendFunc _blend = BlendFunc::kAlphaPremultiplied;
    Rect _rect;
    Rect _capInsets;
    mutable Quad _quads[9];
    mutable size_t _quadCount = 0;
    mutable bool _layoutDirty = true;
    Quad _world[9];
};

}  // namespace stage
