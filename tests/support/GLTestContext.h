#pragma once

#include <string>

#include "base/Color.h"
#include "render/Image.h"

struct SDL_Window;

namespace stage::test {

// One offscreen window with a current GL ES 2 context for the whole test
// process (SDL_VIDEODRIVER=offscreen; Mesa's software driver). Made on first
// use and kept until exit, so every test sees the same context.
class GLTestContext {
public:
    // Makes sure the context exists and is current; false (with the SDL error
    // in `lastError`) when no GL ES 2 context can be made here.
    static bool ensure();
    static SDL_Window* window();
    static const std::string& lastError();

    // Sanitizer builds: loads Mesa's drivers so they are never unloaded, which
    // keeps leak reports pointing at real code. Called by `ensure`.
    static void pinDrivers();
};

// Largest difference of any channel between two colours.
int colorDistance(const Color4B& a, const Color4B& b);
// Whether two pictures have the same size and every channel within `tolerance`.
bool imagesClose(const Image& a, const Image& b, int tolerance, std::string* why = nullptr);

}  // namespace stage::test
