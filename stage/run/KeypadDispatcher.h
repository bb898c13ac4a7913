#pragma once

#include <vector>

namespace stage {

class KeypadDelegate;

// Hands key presses to every registered delegate, in the order registered.
// Adding or removing delegates from inside a call-back is safe: a delegate added
// during a dispatch is first called on the next key.
class KeypadDispatcher {
public:
    KeypadDispatcher();
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;

    // Registers `delegate` (not owned); registering it twice changes nothing.
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const KeypadDelegate* delegate) const;

    // Calls keyBackClicked on every delegate.
    void dispatchBackClicked();

private:
    void compact();

    std::vector<KeypadDelegate*> _delegates;  // null: removed during a dispatch
    int _dispatching = 0;
};

}  // namespace stage
