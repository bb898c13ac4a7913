/*
 * Makes pooled touches, which a caller must retain to keep past the next drain, and records their
 * movement.
 */
#include "base/Touch.h"

namespace stage {

Touch* Touch::create(int id) {
    auto* touch = new Touch(id);
    touch->autorelease();
    return touch;
}

void Touch::begin(const Point& location, const Point& screenLocation) {
    _location = _previousLocation = _startLocation = location;
    _screenLocation = screenLocation;
}

void Touch::moveTo(const Point& location, const Point& screenLocation) {
    // Saved before _location changes, or getDelta() would give zero.
    _previousLocation = _location;
    _location = location;
    _screenLocation = screenLocation;
}

}  // namespace stage
