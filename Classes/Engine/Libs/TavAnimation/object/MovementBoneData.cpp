#include "Libs/TavAnimation/object/MovementBoneData.h"

MovementBoneData* const MovementBoneData::HIDE_DATA = new MovementBoneData();

MovementBoneData::~MovementBoneData() { frameList.clear(); }

void MovementBoneData::setValues(float scale_, float /*delay*/) {
    scale = scale_ > 0 ? scale_ : 1;
    // The phase offset of the files is not honoured: every timeline starts in phase.
    delay = 0;
}
