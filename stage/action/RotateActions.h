#pragma once

#include "action/ActionInterval.h"

namespace stage {

// Turns the target by `degrees` (clockwise; negative turns anticlockwise).
// Reverse: RotateBy(-degrees).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    RotateBy() = default;
    float _turn = 0;
    float _start = 0;
};

// Turns the target to `degrees` (clockwise) the shorter way round: a RotateBy
// whose turn is found at the start; at the end the rotation is exactly
// `degrees`. No reverse (null).
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

private:
    RotateTo() = default;
    float _end = 0;
};

}  // namespace stage
