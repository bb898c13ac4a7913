#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/QuadBatch.h"
#include "render/ShaderCache.h"

namespace stage {

class GLProgram;
class ContextLender;
class Renderer;
class Texture2D;

// Gets the driver to build the code of each built-in program for each of the
// common blends and kinds of texture (power-of-two sides or not) at load,
// rather than in the middle of play: a driver that compiles on first draw
// takes milliseconds per combination. Each step draws one combination as fully
// transparent quads over the window (one square, one turned), in a frame of its
// own that clears the window as a frame does. Each combination costs the
// driver's compiler a frame's time or more, so an app names only those it
// draws. Needs a current GL context from the first step on; main thread only,
// but for the thread of its own that startInBackground starts.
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
    // showing `designSize` units; false (drawing nothing) once every one is
    // done, or while a thread of its own draws them.
    bool step(Renderer& renderer, const Rect& viewport, const Size& designSize);
    // Every remaining step at once.
    void finish(Renderer& renderer, const Rect& viewport, const Size& designSize);

    // Draws every remaining combination on a thread of its own, to which
    // `lender` lends the GL context, while the caller goes on with work that
    // makes no GL call (the app's launch): the driver compiles beside that work
    // instead of in the first frames. Textures, programs and the thread's
    // renderer are made here, on the calling thread. False, starting nothing,
    // when every combination is done or the context cannot move;
    // the steps are then the frames' to take.
    bool startInBackground(ContextLender& lender, const Rect& viewport, const Size& designSize);
    // Waits for that thread and makes the context current on the calling
    // thread again; false when the context could not be had back. Nothing
    // (true) when no thread was started. Until it returns the calling thread
    // makes no GL call. The destructor waits too.
    bool finishInBackground();
    bool isInBackground() const { return _thread.joinable(); }
    // Every combination drawn; false while a thread of its own draws them.
    bool isDone() const { return !isInBackground() && _next >= _combinations.size(); }
    size_t getCombinationCount() const { return _combinations.size(); }

    static constexpr int kBlends = 3;
    static constexpr int kTextureKinds = 2;
    // Two textured programs for each kind of texture, and the plain colour one, under each blend.
    static constexpr int kCombinations = (2 * kTextureKinds + 1) * kBlends;

private:
    // The textures and each combination's program (calling thread).
    void prepare();
    // Draws the next combination, on whichever thread has the context.
    bool drawNext(Renderer& renderer, const Rect& viewport, const Size& designSize);

    std::vector<Combination> _combinations;
    std::vector<GLProgram*> _programs;  // per combination; the shader cache holds them
    size_t _next = 0;
    Texture2D* _textures[kTextureKinds] = {};  // retained, made on the first step
    QuadBatch _batch;
    // While a thread of its own draws: the thread, its renderer and who lent it the context.
    std::thread _thread;
    std::unique_ptr<Renderer> _backgroundRenderer;
    ContextLender* _lender = nullptr;
};

}  // namespace stage
