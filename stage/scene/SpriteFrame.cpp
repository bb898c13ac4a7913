/*
 * Builds reference-counted descriptions of a texture rectangle; the short factory fills in no
 * rotation, no trim offset and the rectangle's own size, then hands over to the full one.
 */
#include "scene/SpriteFrame.h"

#include "render/Texture2D.h"

namespace stage {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                            const Size& originalSize) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    frame->setTexture(texture);
    frame->_rect = rect;
    frame->_rotated = rotated;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() { releaseAndNull(_texture); }

// The reference taken here is the one the destructor gives back.
void SpriteFrame::setTexture(Texture2D* texture) { assignRetained(_texture, texture); }

}  // namespace stage
