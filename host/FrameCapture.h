#pragma once

#include <string>

namespace stage {
class Renderer;
class Scene;
}  // namespace stage

// Draws `scene` once more, as the last frame showed it, into an offscreen
// target the size of the director's design area and writes it as an opaque
// PNG at `path` (any folder; the picture is composited over black). Needs a
// current GL context. False and one log line when drawing or writing fails.
bool saveScenePng(stage::Renderer& renderer, stage::Scene* scene, const std::string& path);
