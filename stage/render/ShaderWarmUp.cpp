#include "render/ShaderWarmUp.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdint>
#include <utility>
#include <vector>

#include <GLES2/gl2.h>

#include "render/ContextLender.h"
#include "render/DrawState.h"
#include "render/GLProgram.h"
#include "render/GLState.h"
#include "render/Image.h"
#include "render/QuadBatch.h"
#include "render/Renderer.h"
#include "render/ShaderCache.h"
#include "render/Texture2D.h"

namespace stage {

namespace {

Texture2D* whiteTexture(int side) {
    std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4, 255);
    Image image;
    if (!image.initWithPixels(pixels.data(), side, side, true)) return nullptr;
    Texture2D* texture = Texture2D::createWithImage(std::move(image));
    if (texture) texture->retain();
    return texture;
}

}  // namespace

std::vector<ShaderWarmUp::Combination> ShaderWarmUp::everyCombination() {
    const BlendFunc blends[kBlends] = {BlendFunc::kAlphaPremultiplied, BlendFunc::kAlphaNonPremultiplied,
                                       BlendFunc::kAdditive};
    std::vector<Combination> all;
    for (int shape = 0; shape <= 2 * kTextureKinds; ++shape) {
        for (const BlendFunc& blend : blends) {
            Combination c;
            c.blend = blend;
            // 0..3: textured programs by texture kind; 4: plain colour.
            if (shape < 2 * kTextureKinds) {
                c.shader =
                    shape % 2 ? BuiltinShader::kPositionTextureColorAlphaTest : BuiltinShader::kPositionTextureColor;
                c.powerOfTwo = shape / 2 == 0;
            } else {
                c.shader = BuiltinShader::kPositionColor;
            }
            all.push_back(c);
        }
    }
    return all;
}

ShaderWarmUp::ShaderWarmUp(std::vector<Combination> combinations) : _combinations(std::move(combinations)) {}

ShaderWarmUp::~ShaderWarmUp() {
    finishInBackground();
    for (Texture2D*& texture : _textures) releaseAndNull(texture);
}

void ShaderWarmUp::prepare() {
    if (!_textures[0]) {
        // Power-of-two sides and not: a driver may build different code for each.
        _textures[0] = whiteTexture(2);
        _textures[1] = whiteTexture(3);
    }
    if (_programs.size() != _combinations.size()) {
        _programs.clear();
        for (const Combination& c : _combinations)
            _programs.push_back(ShaderCache::getInstance()->getBuiltinProgram(c.shader));
    }
}

bool ShaderWarmUp::startInBackground(ContextLender& lender, const Rect& viewport, const Size& designSize) {
    if (isInBackground() || isDone()) return false;
    prepare();
    auto renderer = std::make_unique<Renderer>(Renderer::Unlisted{});
    if (!lender.releaseGraphicsContext()) return false;
    _backgroundRenderer = std::move(renderer);
    _lender = &lender;
    _thread = std::thread([this, viewport, designSize] {
        if (!_lender->acquireGraphicsContext()) return;
        while (drawNext(*_backgroundRenderer, viewport, designSize)) {
        }
        // The driver's work done before the context moves back.
        glFinish();
        _lender->releaseGraphicsContext();
    });
    return true;
}

bool ShaderWarmUp::finishInBackground() {
    if (!_thread.joinable()) return true;
    _thread.join();
    const bool current = _lender->acquireGraphicsContext();
    _lender = nullptr;
    // The thread's bindings are not what the state cache last saw here.
    glstate::invalidate();
    // Its renderer's GL buffers go while the context is current here.
    _backgroundRenderer.reset();
    return current;
}

bool ShaderWarmUp::step(Renderer& renderer, const Rect& viewport, const Size& designSize) {
    return !isInBackground() && drawNext(renderer, viewport, designSize);
}

bool ShaderWarmUp::drawNext(Renderer& renderer, const Rect& viewport, const Size& designSize) {
    if (_next >= _combinations.size()) return false;
    prepare();
    const size_t index = _next++;
    const Combination& combination = _combinations[index];
    const BlendFunc& blend = combination.blend;
    DrawState state;
    state.blend = blend;
    state.program = _programs[index];
    if (combination.shader != BuiltinShader::kPositionColor) state.texture = _textures[combination.powerOfTwo ? 0 : 1];

    renderer.beginFrame(viewport, designSize);
    Rect view(0, 0, 1, 1);
    renderer.getViewBox(view);
    const float w = view.getMaxX(), h = view.getMaxY();
    // Transparent black: each of these blends leaves the target as it was.
    const Color4B clear{0, 0, 0, 0};
    // The whole view (whole and partial tiles), and a turned square (no axis-aligned fast path).
    Quad square;
    square.bl = {0, 0, clear, 0, 1};
    square.br = {w, 0, clear, 1, 1};
    square.tl = {0, h, clear, 0, 0};
    square.tr = {w, h, clear, 1, 0};
    Quad turned;
    turned.bl = {w / 2, 0, clear, 0, 1};
    turned.br = {w, h / 2, clear, 1, 1};
    turned.tl = {0, h / 2, clear, 0, 0};
    turned.tr = {w / 2, h, clear, 1, 0};
    renderer.drawQuad(square, state);
    if (state.texture) {
        // Nodes that draw their own buffers, and the queue drawing after them.
        _batch.setTexture(state.texture);
        _batch.resize(1);
        _batch.getQuads()[0] = turned;
        _batch.markDirty();
        _batch.draw(renderer, AffineTransform::identity(), state.program, blend);
    }
    renderer.drawQuad(turned, state);
    renderer.endFrame();
#ifdef __GLIBC__
    // The driver's compiler leaves most of what it used free in the heap; hand it back.
    if (_next >= _combinations.size()) malloc_trim(0);
#endif
    return true;
}

void ShaderWarmUp::finish(Renderer& renderer, const Rect& viewport, const Size& designSize) {
    while (step(renderer, viewport, designSize)) {
    }
}

}  // namespace stage
