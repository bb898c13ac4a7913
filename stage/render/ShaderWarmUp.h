#pragma once

#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/QuadBatch.h"
#include "render/ShaderCache.h"

namespace stage {

class Renderer;
class Texture2D;

// Gets the driver to build the code of each built-in program for each of the
// common blends and kinds of texture (power-of-two sides or not) at load,
// rather than in the middle of play: a driver that compiles on first draw
// takes milliseconds per combination. Each step draws one combination as fully
// transparent quads over the window (one square, one turned), in a frame of its
// own that clears the window as a frame does. Each combination costs the
// driver's compiler a frame's time or more, so an app names only those it
// draws. Needs a current GL context from the first step on; main thread only.
class ShaderWarmUp {
public:
    // One program under one blend with one kind of texture.
    struct Combination {
        BuiltinShader shader = BuiltinShader::kPositionTextureColor;
        BlendFunc blend = BlendFunc::kAlphaPremultiplied;
        bool powerOfTwo = true;  // the texture's sides; ignored by the plain colour program
    };
    // Every built-in program under each common blend with each kind of texture.
    static std::vector<Combination> everyCombination();

    explicit ShaderWarmUp(std::vector<Combination> combinations = everyCombination());
    ~ShaderWarmUp();
    ShaderWarmUp(const ShaderWarmUp&) = delete;
    ShaderWarmUp& operator=(const ShaderWarmUp&) = delete;

    // Draws the next combination in a frame of `viewport` (window pixels)
    // showing `designSize` units; false (drawing nothing) once every one is done.
    bool step(Renderer& renderer, const Rect& viewport, const Size& designSize);
    // Every remaining step at once.
    void finish(Renderer& renderer, const Rect& viewport, const Size& designSize);
    bool isDone() const { return _next >= _combinations.size(); }
    size_t getCombinationCount() const { return _combinations.size(); }

    static constexpr int kBlends = 3;
    static constexpr int kTextureKinds = 2;
    // Two textured programs for each kind of texture, and the plain colour one, under each blend.
    static constexpr int kCombinations = (2 * kTextureKinds + 1) * kBlends;

private:
    std::vector<Combination> _combinations;
    size_t _next = 0;
    Texture2D* _textures[kTextureKinds] = {};  // retained, made on the first step
    QuadBatch _batch;
};

}  // namespace stage
