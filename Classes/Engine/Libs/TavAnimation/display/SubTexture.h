#pragma once

#include <string>

#include "base/Geometry.h"

// One image region of an atlas texture (or an entry of a skeleton file's own
// "TextureAtlas"). A value: copies copy every field.
class SubTexture {
public:
    std::string name;
    float x = 0;  // top-left corner in the texture, texture pixels
    float y = 0;
    float width = 0;  // size in the texture; for a rotated region, the size before rotation
    float height = 0;
    stage::Point pivot;         // the image's pivot, from the skeleton file
    stage::Point offset;        // trimmed centre minus untrimmed centre
    stage::Size untrimmedSize;  // size of the untrimmed image
    bool rotated = false;       // stored a quarter turn rotated in the texture

    // x, y, width, height from the rectangle; offset, untrimmed size and rotated
    // stored; pivot unchanged.
    void setValue(const stage::Rect& rect, const stage::Point& offset, const stage::Size& untrimmedSize, bool rotated);
    // -untrimmed width / 2 + width / 2 + pivot x - offset x: minus the region's
    // lower-left corner measured from the pivot.
    float getAnchorDrawX() const;
    // The same for y.
    float getAnchorDrawY() const;
};
