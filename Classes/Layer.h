#pragma once

#include "scene/Layer.h"

// One layer of the fixed stack (LayerMgr): an empty engine layer that only
// remembers its place in the stack. Whole groups (screens, effects, toasts)
// are added to a layer, so the index decides what is drawn over what.
class Layer : public stage::Layer {
public:
    // An autoreleased layer at `index` of the stack (null on failure).
    static Layer* create(int index);

    // A layer outside the stack (index -1); call init() before use.
    Layer() = default;
    // A layer for place `index` of the stack; call init() before use.
    explicit Layer(int index) : index(index) {}

    // The place in the stack given at construction, -1 when none.
    int getIndex() const { return index; }

private:
    int index = -1;
};
