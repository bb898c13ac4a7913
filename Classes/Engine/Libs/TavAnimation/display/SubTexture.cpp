/*
 * Fills an atlas region from its rectangle and trim data, and derives the drawing anchor from
 * them.
 */
#include "Libs/TavAnimation/display/SubTexture.h"

void SubTexture::setValue(const stage::Rect& rect, const stage::Point& offset_, const stage::Size& untrimmedSize_,
                          bool rotated_) {
    x = rect.getMinX();
    y = rect.getMinY();
    width = rect.size.width;
    height = rect.size.height;
    offset = offset_;
    untrimmedSize = untrimmedSize_;
    rotated = rotated_;
}

// With untrimmed width 100, width 60, pivot 50 and offset 5: -50 + 30 + 50 - 5 = 25.
float SubTexture::getAnchorDrawX() const { return -untrimmedSize.width / 2 + width / 2 + pivot.x - offset.x; }

float SubTexture::getAnchorDrawY() const { return -untrimmedSize.height / 2 + height / 2 + pivot.y - offset.y; }
