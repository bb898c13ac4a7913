/*
 * Wraps a call-back as an instant action, held either as a function object or as a retained target
 * with a member selector. The create operations refuse incomplete input, so an action they return
 * has exactly one of the two forms, and update and clone choose between them by testing whether
 * the function is set.
 */
#include "action/CallFunc.h"

#include "action/Autoreleased.h"
#include "base/Log.h"

namespace stage {

// --- CallFunc ---------------------------------------------------------------

CallFunc* CallFunc::create(Ref* target, SelCallFunc selector) {
    if (!target || !selector) {
        logAt(LogLevel::kError, "CallFunc: target or selector is null");
        return nullptr;
    }
    auto* action = new CallFunc();
    // This reference is paired with the release in the destructor, so each clone holds one of its
    // own.
    assignRetained(action->_callbackTarget, target);
    action->_selector = selector;
    return autoreleased(action);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    if (!function) {
        logAt(LogLevel::kError, "CallFunc: function is empty");
        return nullptr;
    }
    auto* action = new CallFunc();
    action->_function = std::move(function);
    return autoreleased(action);
}

CallFunc::~CallFunc() { releaseAndNull(_callbackTarget); }

void CallFunc::update(float) {
    if (_function) {
        _function();
    } else if (_callbackTarget) {
        (_callbackTarget->*_selector)();
    }
}

// Copying the function also copies what it captured by value, while a target is shared between the
// copies.
CallFunc* CallFunc::clone() const { return _function ? create(_function) : create(_callbackTarget, _selector); }

CallFunc* CallFunc::reverse() const { return clone(); }

// --- CallFuncN --------------------------------------------------------------

CallFuncN* CallFuncN::create(Ref* target, SelCallFuncN selector) {
    if (!target || !selector) {
        logAt(LogLevel::kError, "CallFuncN: target or selector is null");
        return nullptr;
    }
    auto* action = new CallFuncN();
    assignRetained(action->_callbackTarget, target);
    action->_selector = selector;
    return autoreleased(action);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    if (!function) {
        logAt(LogLevel::kError, "CallFuncN: function is empty");
        return nullptr;
    }
    auto* action = new CallFuncN();
    action->_function = std::move(function);
    return autoreleased(action);
}

CallFuncN::~CallFuncN() { releaseAndNull(_callbackTarget); }

void CallFuncN::update(float) {
    // Read before the call, because the call-back may stop this action, which sets _target to
    // null. No member is touched once the call-back has returned.
    Node* node = _target;
    if (_function) {
        _function(node);
    } else if (_callbackTarget) {
        (_callbackTarget->*_selector)(node);
    }
}

CallFuncN* CallFuncN::clone() const { return _function ? create(_function) : create(_callbackTarget, _selector); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

}  // namespace stage
