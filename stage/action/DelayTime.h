#pragma once

#include "action/ActionInterval.h"

namespace stage {

// Waits for its duration and changes nothing. Reverse: a copy.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float time) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

private:
    DelayTime() = default;
};

}  // namespace stage
