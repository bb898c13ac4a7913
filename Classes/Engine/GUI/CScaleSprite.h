#pragma once

#include "scene/Sprite.h"

// The engine's sprite, made only through the screen-adaptation path rule: the
// picture of the current size bucket is brought into the texture cache first.
// The scale accessors are the sprite's own.
class CScaleSprite : public stage::Sprite {
public:
    // An autoreleased sprite of the picture ScreenUtils::fileFull(name), or with
    // `fromFrame` of the sprite frame called `name` (no path rule). A missing
    // picture or frame (or a null name) shows the message box "khong co anh?" +
    // name, titled "Thong bao", writes the assertion line "cant create
    // CScaleSprite" and gives null. A picture whose path the sprite-frame cache
    // holds (an atlas page's frame) is shown from that frame, at the same size.
    static CScaleSprite* create(const char* name, bool fromFrame);

    // Content width and height (unscaled).
    float getWidth() const { return getContentSize().width; }
    float getHeight() const { return getContentSize().height; }

protected:
    CScaleSprite() = default;
};
