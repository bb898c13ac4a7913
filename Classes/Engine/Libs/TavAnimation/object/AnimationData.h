#pragma once

#include <string>
#include <vector>

#include "Libs/TavAnimation/object/DataList.h"
#include "Libs/TavAnimation/object/MovementData.h"
#include "base/Geometry.h"

// The movements of one armature; named after it. Owns its MovementData.
class AnimationData {
public:
    DataList<MovementData*> movementDataList;
    stage::Rect rect;  // created empty, never filled

    AnimationData() = default;
    ~AnimationData();
    AnimationData(const AnimationData&) = delete;
    AnimationData& operator=(const AnimationData&) = delete;

    // The movement of that name, or null.
    MovementData* getMovementData(const std::string& name) const { return movementDataList.getData(name); }
    // A copy of the movement names in file order.
    std::vector<std::string> getMovementList() const { return movementDataList.names; }
};
