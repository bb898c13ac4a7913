#pragma once

namespace stage {
class Touch;
}

class BaseButton;

// A pluggable reaction of a button to the phases of a touch. The screen that
// routes the touch runs the button's behaviours, in attach order, before the
// button's own hook and the screen's button hook. Every operation does nothing
// by default. A behaviour belongs to the button it is attached to, which deletes it.
class BaseBehavior {
public:
    BaseBehavior() = default;
    BaseBehavior(const BaseBehavior&) = delete;
    BaseBehavior& operator=(const BaseBehavior&) = delete;
    virtual ~BaseBehavior() = default;

    // A touch began on `button` (which took it).
    virtual void onTouchBegan(stage::Touch* touch, BaseButton* button) {}
    // The touch that `button` took moved (only while the button's dragEnabled is set).
    virtual void onTouchMoved(stage::Touch* touch, BaseButton* button) {}
    // The touch that `button` took ended, inside the button or not.
    virtual void onTouchEnded(stage::Touch* touch, BaseButton* button) {}
    // Another button took a new touch away from `button`.
    virtual void onCanceled(BaseButton* button) {}
    // The button was shown, hidden, enabled or disabled.
    virtual void setVisible(bool visible) {}
    // Called once, when the behaviour is attached to `button`.
    virtual void onAdd(BaseButton* button) {}
    // Called by BaseButton::updatePosOfBehavior.
    virtual void updatePos(BaseButton* button) {}

    // Tells several behaviours of one button apart (0 at construction).
    int getId() const { return id; }
    void setId(int newId) { id = newId; }

protected:
    int id = 0;
};
