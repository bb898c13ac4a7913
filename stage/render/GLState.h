#pragma once

#include "base/Color.h"

namespace stage::glstate {

// The few pieces of GL state the engine sets, cached so that repeated binds
// cost nothing. Every engine call that changes them goes through here. GL
// thread only; `invalidate` after foreign GL code or a context loss.
void useProgram(unsigned int program);
void bindTexture(unsigned int texture);
void blendFunc(const BlendFunc& blend);
// Deletes and forgets the cached binding if it was this object.
void deleteProgram(unsigned int program);
void deleteTexture(unsigned int texture);
void invalidate();

}  // namespace stage::glstate
