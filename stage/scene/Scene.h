#pragma once

#include "scene/Node.h"

namespace stage {

// The root of what the director runs. Its content size is the director's win
// size at creation; its anchor point is ignored for the position, so it covers
// the design area from the origin.
class Scene : public Node {
public:
    // A new, autoreleased, empty scene (null on failure).
    static Scene* create();

    bool init() override;

protected:
    Scene() = default;
};

}  // namespace stage
