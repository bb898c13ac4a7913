#pragma once

#include "base/Ref.h"

// The common base of the effect objects: nothing of its own. Effects are
// reference-counted so that a starter handed back to a caller lives until the
// end of the frame (autoreleased) without anyone having to free it.
class BaseEffect : public stage::Ref {
public:
    BaseEffect() = default;
    ~BaseEffect() override = default;
    BaseEffect(const BaseEffect&) = delete;
    BaseEffect& operator=(const BaseEffect&) = delete;
};
