#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"

namespace stage {

// One finger (or the mouse) on the screen. Locations are in design units with
// the origin at the bottom left, as nodes use; screen locations are in window
// pixels with the origin at the top left.
class Touch : public Ref {
public:
    static Touch* create(int id);

    int getId() const { return _id; }
    Point getLocation() const { return _location; }
    Point getPreviousLocation() const { return _previousLocation; }
    Point getStartLocation() const { return _startLocation; }
    Point getLocationInView() const { return _screenLocation; }
    Point getDelta() const { return _location - _previousLocation; }

    // Sets the first location of the touch (start, previous and current alike).
    void begin(const Point& location, const Point& screenLocation);
    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Point& location, const Point& screenLocation);

private:
    explicit Touch(int id) : _id(id) {}

    int _id;
    Point _location;
    Point _previousLocation;
    Point _startLocation;
    Point _screenLocation;
};

}  // namespace stage
