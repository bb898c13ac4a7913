#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

namespace stage {

class Texture2D;

// A rectangle of a texture, as an atlas describes it: `rect` in texture pixels
// (origin top left of the texture; for a rotated frame its size is the
// unrotated one, and the texels lie turned 90 degrees clockwise), `offset` of
// the trimmed rectangle's centre from the original's centre (y up), and the
// untrimmed `originalSize`. Holds the texture (retained).
class SpriteFrame : public Ref {
public:
    // An autoreleased frame of the texture's `rect`, untrimmed and unrotated; null without texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Point& getOffset() const { return _offset; }
    void setOffset(const Point& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

private:
    SpriteFrame() = default;

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Point _offset;
    Size _originalSize;
};

}  // namespace stage
