#pragma once

#include <map>
#include <string>

#include "Libs/TavAnimation/display/SubTexture.h"
#include "base/Geometry.h"
#include "base/Value.h"

// The atlas regions of one armature instance, read from an atlas property list
// (formats 0 to 3) and given the skeleton file's pivots.
class TextureRegionMng {
public:
    std::map<std::string, SubTexture> regions;  // by image name (key with its first ".png" cut out)
    stage::Size size;                           // whole atlas texture; (0, 0) until read or when
                                                // the atlas names none (format 3 may not)

    // Reads the property list at the full path of plistFile, shared through
    // the factory's dictionary cache, PListCache (loaded and stored there when absent).
    // False with one log line when the file gives no dictionary (nothing cached).
    bool readTextureConfig(const std::string& plistFile);
    // Fills regions and size from a parsed property list; true. A region name
    // already present keeps its first region; an unsupported format adds none.
    bool readTextureConfig(const stage::ValueMap& dictionary);
    // Copies the pivot of every entry whose name is also a region.
    void updateAnchorPoint(const std::map<std::string, SubTexture>& skeletonSubTextures);
    // A copy of the region, or a default SubTexture when the name is absent.
    SubTexture getTextureRegion(const std::string& name) const;
};
