#pragma once

#include "base/Color.h"

namespace stage {

class GLProgram;
class Texture2D;

enum class PrimitiveMode { kTriangles, kLines, kPoints };

// Everything that must match for two draws to share one GL call. Pointers are
// borrowed: they must stay alive until the renderer flushes (end of frame at
// the latest); a texture or program flushes the queue before it changes or goes.
struct DrawState {
    Texture2D* texture = nullptr;  // null: untextured
    GLProgram* program = nullptr;  // null: the built-in textured program, or plain colour without texture
    BlendFunc blend = BlendFunc::kAlphaPremultiplied;
    PrimitiveMode mode = PrimitiveMode::kTriangles;

    bool operator==(const DrawState& o) const {
        return texture == o.texture && program == o.program && blend == o.blend && mode == o.mode;
    }
    bool operator!=(const DrawState& o) const { return !(*this == o); }
};

}  // namespace stage
