#pragma once

#include <string>
#include <vector>

#include "Libs/TavAnimation/object/DataList.h"
#include "Libs/TavAnimation/object/MovementBoneData.h"
#include "Libs/TavAnimation/object/MovementFrameData.h"
#include "base/Geometry.h"

// One named movement. Owns its timelines (except MovementBoneData::HIDE_DATA),
// their key frames and its movement-level frames.
class MovementData {
public:
    DataList<MovementBoneData*> movementBoneDataList;   // one timeline per bone, by bone name
    std::vector<MovementFrameData*> movementFrameList;  // file order
    float duration = 0;                                 // seconds; 0 for a length of at most one frame
    float durationTo = 0;                               // seconds to enter the movement
    float durationTween = 0;                            // seconds over which the timelines play
    bool loop = false;
    int tweenEasing = 0;  // movement-wide easing override
    stage::Rect rect;     // bounding rectangle (SkeletonData::calculateMovementRect)

    MovementData() = default;
    ~MovementData();
    MovementData(const MovementData&) = delete;
    MovementData& operator=(const MovementData&) = delete;

    // The timeline of that bone, or null.
    MovementBoneData* getMovementBoneData(const std::string& boneName) const {
        return movementBoneDataList.getData(boneName);
    }
};
