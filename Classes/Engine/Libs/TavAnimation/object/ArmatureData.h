#pragma once

#include <string>
#include <vector>

#include "Libs/TavAnimation/object/BoneData.h"
#include "Libs/TavAnimation/object/DataList.h"

// An armature description: its bones by name. Owns its BoneData.
class ArmatureData {
public:
    // Sort entry of updateBoneList.
    struct BoneSort {
        int key = 0;
        std::string name;
    };

    DataList<BoneData*> boneDataList;

    ArmatureData() = default;
    ~ArmatureData();
    ArmatureData(const ArmatureData&) = delete;
    ArmatureData& operator=(const ArmatureData&) = delete;

    // The bone of that name, or null.
    BoneData* getBoneData(const std::string& name) const { return boneDataList.getData(name); }
    // A copy of the bone names, in drawing order once updateBoneList has run.
    std::vector<std::string> getBoneNames() const { return boneDataList.names; }
    // Puts the bone names into drawing order: key = z + 1000 * (1 + 2 + ... + depth),
    // ascending, equal keys in the order added. A parent loop ends the walk.
    void updateBoneList();
};
