#pragma once

namespace stage {

// Receives the device keys from the KeypadDispatcher. Not retained: unregister
// before destruction.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    // The back key (Escape on the desktop).
    virtual void keyBackClicked() {}
};

}  // namespace stage
