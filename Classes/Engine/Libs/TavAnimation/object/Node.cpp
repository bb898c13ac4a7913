/*
 * Builds, fills and copies pose records; a fresh one has scale 0, so it is no identity pose.
 */
#include "Libs/TavAnimation/object/Node.h"

#include "Libs/TavAnimation/utils/NumberClamp.h"

Node::Node()
    : x(0),
      y(0),
      scaleX(0),
      scaleY(0),
      skewX(0),
      skewY(0),
      pivotX(0),
      pivotY(0),
      width(0),
      height(0),
      z(0),
      alpha(0),
      red(0),
      green(0),
      blue(0) {}

void Node::setValues(float x_, float y_, float skewX_, float skewY_, float scaleX_, float scaleY_, float pivotX_,
                     float pivotY_, int z_, float red_, float green_, float blue_, float alpha_) {
    x = x_;
    y = y_;
    skewX = skewX_;
    skewY = skewY_;
    scaleX = scaleX_;
    scaleY = scaleY_;
    pivotX = pivotX_;
    pivotY = pivotY_;
    z = z_;
    // The fraction is dropped: 127.9 becomes 127.
    red = truncateToInt(red_);
    green = truncateToInt(green_);
    blue = truncateToInt(blue_);
    alpha = truncateToInt(alpha_);
}

// Memberwise assignment, so width and height, which setValues leaves alone, are copied too.
void Node::copy(const Node& other) { *this = other; }
