#pragma once

#include <string>

#include "Libs/TavAnimation/object/Node.h"

// One key frame of a bone timeline.
class FrameData {
public:
    float duration = 0;       // seconds until the next key frame
    int tweenEasing = 0;      // easing toward the next frame; 10000 holds this pose
    int tweenRotate = 0;      // extra whole turns toward the next frame
    int displayIndex = 0;     // index into the bone's displayNames; negative hides the bone
    std::string movement;     // child-armature movement (stored only)
    bool visible = true;      // the bone's visibility from the data
    std::string event;        // stored only
    std::string sound;        // stored only
    std::string soundEffect;  // stored only
    Node node;                // pose, relative to the bone's default pose
};
