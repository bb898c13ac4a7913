#pragma once

#include <functional>

#include "action/ActionInstant.h"

namespace stage {

// A node call-back: a member operation that receives the node running the action.
using SelCallFuncN = void (Ref::*)(Node*);
#define callfuncN_selector(sel) static_cast<::stage::SelCallFuncN>(&sel)

// Calls `(target->*selector)()` or a function once, when the action runs.
// The call-back target is retained until the action is destroyed, so it
// outlives its own call. The call-back may stop, remove or start any action,
// including this one, and may remove or destroy the node. Reverse: a copy.
class CallFunc : public ActionInstant {
public:
    // Null (with a log line) when `target` or `selector` is null.
    static CallFunc* create(Ref* target, SelCallFunc selector);
    // Null (with a log line) when `function` is empty.
    static CallFunc* create(std::function<void()> function);
    ~CallFunc() override;

    void update(float time) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

    Ref* getCallbackTarget() const { return _callbackTarget; }

private:
    CallFunc() = default;

    Ref* _callbackTarget = nullptr;
    SelCallFunc _selector = nullptr;
    std::function<void()> _function;
};

// Calls `(target->*selector)(node)` or `function(node)` once, with the node
// that runs the action. Same rules as CallFunc.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Ref* target, SelCallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);
    ~CallFuncN() override;

    void update(float time) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

    Ref* getCallbackTarget() const { return _callbackTarget; }

private:
    CallFuncN() = default;

    Ref* _callbackTarget = nullptr;
    SelCallFuncN _selector = nullptr;
    std::function<void(Node*)> _function;
};

}  // namespace stage
