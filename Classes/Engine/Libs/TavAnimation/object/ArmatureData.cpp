/*
 * Frees the bone records and orders the bone names by an insertion sort on depth and z.
 */
#include "Libs/TavAnimation/object/ArmatureData.h"

#include <cstdint>
#include <set>

#include "Libs/TavAnimation/utils/NumberClamp.h"

ArmatureData::~ArmatureData() {
    for (auto& entry : boneDataList.datas) delete entry.second;
}

void ArmatureData::updateBoneList() {
    // A copy, because each pass overwrites the front of boneDataList.names.
    std::vector<std::string> names = boneDataList.names;
    std::vector<BoneSort> sorted;
    sorted.reserve(names.size());
    for (const std::string& name : names) {
        BoneData* bone = getBoneData(name);
        int64_t key = bone ? bone->node.z : 0;
        // Each level of depth weighs 1000 more than the one above it.
        std::set<const BoneData*> visited;
        int64_t level = 0;
        // A bone two levels below a top-level one, with z 5, gets 1000 + 2000 + 3000 + 5 = 6005; a
        // top-level bone with z 5 gets 1005.
        for (BoneData* walk = bone; walk && visited.insert(walk).second; walk = getBoneData(walk->parent)) {
            level += 1;
            key += level * 1000;
        }
        BoneSort entry;
        entry.key = truncateToInt(static_cast<double>(key));
        entry.name = name;
        auto at = sorted.begin();
        while (at != sorted.end() && at->key <= entry.key) ++at;
        sorted.insert(at, entry);
        for (size_t i = 0; i < sorted.size(); ++i) boneDataList.names[i] = sorted[i].name;
    }
}
