#pragma once

#include "action/ActionInterval.h"

namespace stage {

// Scales the target to the given factors, landing on them exactly. No reverse (null).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float time) override;
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

protected:
    ScaleTo() = default;
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

// Multiplies the scale the target has at the start by the factors: a ScaleTo
// whose end is found at the start. Reverse: ScaleBy(1 / factor), which divides again.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

private:
    ScaleBy() = default;
    float _factorX = 1, _factorY = 1;
};

}  // namespace stage
