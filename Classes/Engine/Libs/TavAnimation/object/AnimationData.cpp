/*
 * Frees the movements, since DataList itself never deletes its items.
 */
#include "Libs/TavAnimation/object/AnimationData.h"

AnimationData::~AnimationData() {
    for (auto& entry : movementDataList.datas) delete entry.second;
}
