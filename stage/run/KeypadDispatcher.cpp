/*
 * Passes the back key to a list of delegates in the order they registered. A call-back may change
 * the list while it is being walked, so a removal during a dispatch only blanks the slot, and the
 * outermost dispatch closes the gaps when it finishes. Outside a dispatch, removal erases at once.
 */
#include "run/KeypadDispatcher.h"

#include <algorithm>

#include "base/EngineContext.h"
#include "run/KeypadDelegate.h"

namespace stage {

KeypadDispatcher* EngineContext::keypadDispatcher() {
    if (!_keypadDispatcher) {
        _keypadDispatcher = new KeypadDispatcher();
        adopt(kKeypadDispatcherSlot, [] { current()._keypadDispatcher->removeAllDelegates(); });
    }
    return _keypadDispatcher;
}

KeypadDispatcher::KeypadDispatcher() { _delegates.reserve(16); }

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || hasDelegate(delegate)) return;
    _delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    auto it = std::find(_delegates.begin(), _delegates.end(), delegate);
    // During a dispatch a null argument can match a blanked slot, hence the second test.
    if (it == _delegates.end() || !delegate) return;
    if (_dispatching) {
        *it = nullptr;
    } else {
        _delegates.erase(it);
    }
}

void KeypadDispatcher::removeAllDelegates() {
    if (_dispatching) {
        std::fill(_delegates.begin(), _delegates.end(), nullptr);
    } else {
        _delegates.clear();
    }
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return delegate && std::find(_delegates.begin(), _delegates.end(), delegate) != _delegates.end();
}

void KeypadDispatcher::dispatchBackClicked() {
    // A counter rather than a flag: a call-back may dispatch again, and the inner call must not
    // compact the list under the outer loop.
    ++_dispatching;
    const size_t count = _delegates.size();
    for (size_t i = 0; i < count; ++i) {
        if (KeypadDelegate* d = _delegates[i]) d->keyBackClicked();
    }
    if (--_dispatching == 0) compact();
}

void KeypadDispatcher::compact() {
    _delegates.erase(std::remove(_delegates.begin(), _delegates.end(), nullptr), _delegates.end());
}

}  // namespace stage
