/*
 * Keeps file-level copies of the program, texture and blend values last sent to GL, so that a call
 * repeating the current value returns before it reaches the driver.
 */
#include "render/GLState.h"

#include <GLES2/gl2.h>

namespace stage::glstate {

namespace {
constexpr unsigned int kUnknown = ~0u;
unsigned int gProgram = kUnknown;
unsigned int gTexture = kUnknown;
BlendFunc gBlend{kUnknown, kUnknown};
bool gBlendEnabled = false;
}  // namespace

void useProgram(unsigned int program) {
    if (program == gProgram) return;
    glUseProgram(program);
    gProgram = program;
}

void bindTexture(unsigned int texture) {
    if (texture == gTexture) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    gTexture = texture;
}

void blendFunc(const BlendFunc& blend) {
    if (!gBlendEnabled) {
        glEnable(GL_BLEND);
        gBlendEnabled = true;
    }
    if (blend == gBlend) return;
    glBlendFunc(blend.src, blend.dst);
    gBlend = blend;
}

void deleteProgram(unsigned int program) {
    if (program == 0) return;
    // GL may give a deleted name to a new object; a copy left in place would then match and skip a
    // bind that is needed.
    if (program == gProgram) gProgram = kUnknown;
    glDeleteProgram(program);
}

void deleteTexture(unsigned int texture) {
    if (texture == 0) return;
    if (texture == gTexture) gTexture = kUnknown;
    glDeleteTextures(1, &texture);
}

void invalidate() {
    gProgram = kUnknown;
    gTexture = kUnknown;
    // No real blend factor equals this marker, so the next blendFunc call reaches GL.
    gBlend = BlendFunc{kUnknown, kUnknown};
    gBlendEnabled = false;
}

}  // namespace stage::glstate
