#pragma once

#include <map>
#include <string>

#include "Libs/TavAnimation/display/SubTexture.h"
#include "Libs/TavAnimation/object/AnimationData.h"
#include "Libs/TavAnimation/object/ArmatureData.h"
#include "Libs/TavAnimation/object/DataList.h"
#include "Libs/TavAnimation/object/DisplayData.h"
#include "base/Geometry.h"

// One loaded skeleton file. Owns every record in its lists (deleting it frees
// the whole description); filled by XMLDataParser, read-only afterwards.
class SkeletonData {
public:
    DataList<ArmatureData*> armatureDataList;
    DataList<AnimationData*> animationDataList;     // an animation has its armature's name
    DataList<DisplayData*> displayDataList;         // every display named by any bone
    std::map<std::string, SubTexture> subTextures;  // the file's own rectangles and pivots
    std::string name;
    int frameRate = 0;
    std::string textureFile;
    std::string plistFile;

    SkeletonData() = default;
    ~SkeletonData();
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    // Each the record of that name, or null.
    ArmatureData* getArmatureData(const std::string& name) const { return armatureDataList.getData(name); }
    AnimationData* getAnimationData(const std::string& name) const { return animationDataList.getData(name); }
    DisplayData* getDisplayData(const std::string& name) const { return displayDataList.getData(name); }

    // Sets every movement's rect to the bounds of the displays its frames show
    // (run once after loading). A movement that shows none keeps its rect.
    void calculateMovementRect();
    // Size of the sub-texture named by the bone's display at displayIndex. (0, 0)
    // when the armature, bone or index is unknown; an unknown sub-texture name
    // gives (0, 0) and files an empty entry under it.
    stage::Size getSizeBone(const std::string& armatureName, const std::string& boneName, int displayIndex);
};
