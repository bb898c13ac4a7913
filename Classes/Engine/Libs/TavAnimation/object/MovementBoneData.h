#pragma once

#include <vector>

#include "Libs/TavAnimation/object/FrameData.h"

// One bone's timeline in one movement.
class MovementBoneData {
public:
    // The shared timeline without frames, filed under every bone a movement does
    // not mention; playing it hides the bone. Exists for the whole process.
    static MovementBoneData* const HIDE_DATA;

    std::vector<FrameData*> frameList;  // key frames in file order; freed by the owning MovementData
    float scale = 1;                    // timeline speed divisor while looping
    float delay = 0;                    // timeline phase offset while looping

    MovementBoneData() = default;
    // Empties frameList without freeing the frames.
    ~MovementBoneData();
    MovementBoneData(const MovementBoneData&) = delete;
    MovementBoneData& operator=(const MovementBoneData&) = delete;

    // scale = the argument when above 0, else 1; delay is always 0.
    void setValues(float scale, float delay);
};
