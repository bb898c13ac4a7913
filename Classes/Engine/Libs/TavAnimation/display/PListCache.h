#pragma once

#include <map>
#include <string>

#include "base/Value.h"

// Atlas property-list dictionaries by full path, each loaded once: the store
// behind the skeleton factory's cache (BaseFactory::getPListDict), which
// TextureRegionMng reads and fills. Emptied with the factory. Main thread only.
class PListCache {
public:
    using Dictionaries = std::map<std::string, stage::ValueMap>;

    // The one store of the process.
    static Dictionaries& shared();
};
