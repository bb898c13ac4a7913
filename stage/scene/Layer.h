#pragma once

#include "run/KeypadDelegate.h"
#include "run/TouchDelegate.h"
#include "scene/Node.h"

namespace stage {

// A full-screen node (content size = the director's win size at creation; the
// anchor is ignored for the position) that can receive touches and the back
// key. While enabled, it is registered with the director's touch and keypad
// dispatchers exactly while it is running (from onEnter to onExit).
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    enum class TouchMode {
        kAllAtOnce,  // onTouchesBegan/Moved/Ended/Cancelled with every unswallowed touch
        kOneByOne,   // onTouchBegan (return true to claim) and the claimed touch's moves and end
    };

    // A new, autoreleased layer (null on failure).
    static Layer* create();
    ~Layer() override;
    bool init() override;

    // Registers with the dispatchers (when enabled), then enters the children.
    void onEnter() override;
    // Unregisters from the dispatchers, then exits.
    void onExit() override;

    // Touch receiving, off by default. Changes apply at once while running.
    bool isTouchEnabled() const { return _touchEnabled; }
    void setTouchEnabled(bool enabled);
    // Default all-at-once.
    TouchMode getTouchMode() const { return _touchMode; }
    void setTouchMode(TouchMode mode);
    // Lower priorities are asked first (default 0).
    int getTouchPriority() const { return _touchPriority; }
    void setTouchPriority(int priority);
    // One-by-one only: a claimed touch goes to no later receiver (default true).
    bool isSwallowsTouches() const { return _swallowsTouches; }
    void setSwallowsTouches(bool swallows);
    // Registers with the touch dispatcher in the current mode; called when a
    // touch-enabled layer enters or changes its settings while running.
    virtual void registerWithTouchDispatcher();

    // Back key receiving, off by default.
    bool isKeypadEnabled() const { return _keypadEnabled; }
    void setKeypadEnabled(bool enabled);

protected:
    Layer() = default;

private:
    void updateTouchRegistration();
    void updateKeypadRegistration();

    bool _touchEnabled = false;
    TouchMode _touchMode = TouchMode::kAllAtOnce;
    int _touchPriority = 0;
    bool _swallowsTouches = true;
    bool _touchRegistered = false;
    bool _keypadEnabled = false;
    bool _keypadRegistered = false;
};

}  // namespace stage
