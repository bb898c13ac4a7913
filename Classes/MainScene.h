#pragma once

#include <vector>

#include "render/ShaderWarmUp.h"
#include "scene/Layer.h"

namespace stage {
class Scene;
}

// The one layer of the one scene the app runs: it drives the game's frame
// update. The layer stack (LayerMgr) is made beside it on the same scene.
class MainScene : public stage::Layer {
public:
    // A new scene holding a MainScene, stored in `mainScene`; then, when `game`
    // is set, GameClient::init (which builds the services and the first screen).
    // The scene is autoreleased; null when it or its layer cannot be made.
    static stage::Scene* scene();
    // A new, autoreleased MainScene, or null when its creation fails.
    static MainScene* create();

    // The layer's own creation, then the per-frame callback scheduled every frame.
    bool init() override;
    // Per-frame callback: hands the seconds since the last frame to game->update;
    // from the second frame on it first takes a step of the shaders' warm-up,
    // unless the warm-up ran while the game started (see scene).
    void update(float dt) override;

protected:
    MainScene() = default;

private:
    // What the game draws: every picture, glyph and particle through the
    // textured program with premultiplied alpha, on textures whose sides are
    // powers of two (the atlas page and the particles' pictures are; the
    // backdrop, the splash and the toast's text are stored padded to them).
    static std::vector<stage::ShaderWarmUp::Combination> drawnCombinations();

    stage::ShaderWarmUp warmUp{drawnCombinations()};
};
