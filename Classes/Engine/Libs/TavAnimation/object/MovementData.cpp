#include "Libs/TavAnimation/object/MovementData.h"

#include <set>

MovementData::~MovementData() {
    // A timeline may be filed under several names (HIDE_DATA always is); free each once.
    std::set<MovementBoneData*> timelines;
    for (auto& entry : movementBoneDataList.datas) {
        if (entry.second != MovementBoneData::HIDE_DATA) timelines.insert(entry.second);
    }
    for (MovementBoneData* timeline : timelines) {
        std::set<FrameData*> frames(timeline->frameList.begin(), timeline->frameList.end());
        for (FrameData* frame : frames) delete frame;
        delete timeline;
    }
    std::set<MovementFrameData*> frames(movementFrameList.begin(), movementFrameList.end());
    for (MovementFrameData* frame : frames) delete frame;
}
