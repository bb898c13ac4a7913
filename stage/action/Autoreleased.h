#pragma once

namespace stage {

// Hands a freshly made action to the autorelease pool and returns it typed
// (used by the `create` operations of this folder).
template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace stage
