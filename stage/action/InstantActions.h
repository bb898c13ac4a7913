#pragma once

#include "action/ActionInstant.h"
#include "base/Geometry.h"

namespace stage {

// Makes the target visible. Reverse: Hide.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float time) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;

private:
    Show() = default;
};

// Makes the target invisible. Reverse: Show.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float time) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;

private:
    Hide() = default;
};

// Flips the target's visibility. Reverse: itself.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float time) override;
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;

private:
    ToggleVisibility() = default;
};

// Puts the target at a position. No reverse (null).
class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    void update(float time) override;
    Place* clone() const override;
    Place* reverse() const override;

private:
    Place() = default;
    Point _position;
};

// Removes the target from its parent (with clean-up unless told otherwise,
// which also stops this action). No reverse (null).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float time) override;
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;

private:
    RemoveSelf() = default;
    bool _cleanup = true;
};

}  // namespace stage
