#pragma once

#include <cstddef>

namespace stage {

// Eviction for the caches: maps whose values are Ref pointers the map
// retains (one reference each), keyed however the cache likes.

// Releases and erases every value nobody but the map holds (reference count
// 1); returns how many went.
template <typename Map>
size_t releaseUnusedValues(Map& map) {
    size_t dropped = 0;
    for (auto it = map.begin(); it != map.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = map.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

// Releases every value and empties the map. A value's release may not touch
// the map.
template <typename Map>
void releaseAllValues(Map& map) {
    for (auto& entry : map) entry.second->release();
    map.clear();
}

}  // namespace stage
