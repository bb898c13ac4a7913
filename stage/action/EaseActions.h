#pragma once

#include "action/ActionInterval.h"

namespace stage {

// Wraps an interval action (retained) and runs it on an eased time, with the
// same duration. The curves are in action/Easing.h. Every `create` returns
// null (with a log line) when the action is null. reverse() plays the motion
// backwards: the action's reverse under the mirrored curve (in and out swap),
// null when the action has no reverse.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // Runs the inner action at ease(time).
    void update(float time) override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

    // The eased time for `time` 0..1.
    virtual float ease(float time) const = 0;
    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ActionEase() = default;
    // Takes `inner` into the fresh `ease` and autoreleases it; deletes it and
    // answers null when `inner` is null.
    template <typename T>
    static T* wrap(T* ease, ActionInterval* inner) {
        if (!static_cast<ActionEase*>(ease)->attach(inner)) {
            delete ease;
            return nullptr;
        }
        ease->autorelease();
        return ease;
    }
    bool attach(ActionInterval* inner);
    // The inner action's reverse, or null (with a log line).
    ActionInterval* reversedInner() const;

    ActionInterval* _inner = nullptr;
};

// Curves with a rate: t^rate (EaseIn), its mirror (EaseOut), both halves (EaseInOut).
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float time) const override;
    EaseIn* clone() const override;
    ActionEase* reverse() const override;
    float getRate() const { return _rate; }

private:
    EaseIn() = default;
    float _rate = 2;
};

class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float time) const override;
    EaseOut* clone() const override;
    ActionEase* reverse() const override;
    float getRate() const { return _rate; }

private:
    EaseOut() = default;
    float _rate = 2;
};

class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float time) const override;
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;
    float getRate() const { return _rate; }

private:
    EaseInOut() = default;
    float _rate = 2;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    float ease(float time) const override;
    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseSineIn() = default;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseSineOut() = default;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseSineInOut() = default;
};

class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);
    float ease(float time) const override;
    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseExponentialIn() = default;
};

class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseExponentialOut() = default;
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    float ease(float time) const override;
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseBackIn() = default;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseBackOut() = default;
};

// Elastic curves; `period` of the wave (0.3 when not positive).
class EaseElasticIn : public ActionEase {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);
    float ease(float time) const override;
    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseElasticIn() = default;
    float _period = 0.3f;
};

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    float ease(float time) const override;
    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseElasticOut() = default;
    float _period = 0.3f;
};

class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);
    float ease(float time) const override;
    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseBounceIn() = default;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float time) const override;
    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;

private:
    EaseBounceOut() = default;
};

}  // namespace stage
