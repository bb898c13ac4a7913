#pragma once

#include <string>
#include <vector>

#include "Libs/TavAnimation/object/Node.h"

// One bone of an armature description: its default pose and display images.
class BoneData {
public:
    std::vector<std::string> displayNames;  // file order; a frame's displayIndex indexes it
    std::string parent;                     // parent bone name; empty for a top-level bone
    Node node;                              // default pose

    // `parent` by value.
    std::string getParent() const { return parent; }
};
