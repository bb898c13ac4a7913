#pragma once

namespace stage {

class Scene;

// Draws a whole frame of a scene: the renderer side implements it (begin the
// frame, visit the scene from the identity transform, end the frame) and
// hands it to Director::setFrameDrawer. Not owned by the director.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    // Draws `scene` (never null) as one frame.
    virtual void drawFrame(Scene* scene) = 0;
};

}  // namespace stage
