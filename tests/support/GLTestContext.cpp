/*
 * Makes one hidden 64 x 64 SDL window with a GL ES 2 context on first request and keeps both in
 * file-level variables; later requests only make that context current again. A failed attempt
 * stores the SDL message and leaves no context, so the next request starts over. The picture
 * comparison needs no context: it walks two images row by row and stops at the first pixel whose
 * largest channel difference exceeds the tolerance.
 */
#include "support/GLTestContext.h"

#include "render/DriverPinning.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace stage::test {

namespace {
SDL_Window* gWindow = nullptr;
SDL_GLContext gContext = nullptr;
std::string gError;
}  // namespace

void GLTestContext::pinDrivers() { pinGraphicsDrivers(); }

bool GLTestContext::ensure() {
    if (gContext) {
        if (SDL_GL_GetCurrentContext() != gContext) SDL_GL_MakeCurrent(gWindow, gContext);
        return true;
    }
    pinDrivers();
    // SDL reads the driver name when video starts, so it is set before that; a value already in
    // the environment wins.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        gError = SDL_GetError();
        return false;
    }
    // SDL applies these to windows and contexts made afterwards, so they come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    gWindow = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!gWindow) {
        gError = SDL_GetError();
        return false;
    }
    gContext = SDL_GL_CreateContext(gWindow);
    if (!gContext) {
        gError = SDL_GetError();
        // Without this a retry would overwrite gWindow and leak the window.
        SDL_DestroyWindow(gWindow);
        gWindow = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(gWindow, gContext);
    return true;
}

SDL_Window* GLTestContext::window() { return gWindow; }

const std::string& GLTestContext::lastError() { return gError; }

// (10, 20, 30, 255) against (12, 15, 30, 255) gives max(2, 5, 0, 0) = 5.
int colorDistance(const Color4B& a, const Color4B& b) {
    int d = std::abs(int(a.r) - int(b.r));
    d = std::max(d, std::abs(int(a.g) - int(b.g)));
    d = std::max(d, std::abs(int(a.b) - int(b.b)));
    return std::max(d, std::abs(int(a.a) - int(b.a)));
}

bool imagesClose(const Image& a, const Image& b, int tolerance, std::string* why) {
    // Two empty pictures do not match either, so a pair of failed loads cannot pass as equal.
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight() || a.isEmpty() || b.isEmpty()) {
        if (why) *why = "sizes differ or a picture is empty";
        return false;
    }
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x) {
            Color4B pa = a.getPixel(x, y), pb = b.getPixel(x, y);
            if (colorDistance(pa, pb) > tolerance) {
                if (why) {
                    char text[160];
                    std::snprintf(text, sizeof text, "pixel (%d, %d): %d %d %d %d vs %d %d %d %d", x, y, pa.r, pa.g,
                                  pa.b, pa.a, pb.r, pb.g, pb.b, pb.a);
                    *why = text;
                }
                return false;
            }
        }
    }
    return true;
}

}  // namespace stage::test
