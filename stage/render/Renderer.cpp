/*
 * Gathers vertices and indices in CPU arrays and sends them to GL as one batch. drawQuads and
 * drawPrimitives resolve the draw state, flush when it differs from the queued one or the batch is
 * full, and append; flush applies program, texture and blend, uploads both arrays, draws and
 * empties the queue. The projection is read at flush time, so push, pop and clear flush before
 * they touch the target. Listed renderers are chained from one global head, through which a coming
 * texture or program change reaches each queue.
 */
#include "render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/Log.h"
#include "render/GLProgram.h"
#include "render/GLState.h"
#include "render/ShaderCache.h"
#include "render/Texture2D.h"

namespace stage {

namespace {
// Head of the list chained through _nextLive. It has no lock, so listed renderers must be created,
// destroyed and notified on one thread.
Renderer* gLive = nullptr;

GLenum glMode(PrimitiveMode mode) {
    switch (mode) {
        case PrimitiveMode::kLines: return GL_LINES;
        case PrimitiveMode::kPoints: return GL_POINTS;
        case PrimitiveMode::kTriangles: break;
    }
    return GL_TRIANGLES;
}
}  // namespace

// The vectors are sized, not just reserved, because size() serves as the queue's capacity: 512
// quads give 2048 vertices and 3072 indices. The new renderer goes in front of the list.
Renderer::Renderer() : _vertices(kInitialQuads * 4), _indices(kInitialQuads * 6), _nextLive(gLive) {
    _targets.reserve(8);
    gLive = this;
}

// Stays off the gLive list, so the notify functions never visit it.
Renderer::Renderer(Unlisted) : _vertices(kInitialQuads * 4), _indices(kInitialQuads * 6) { _targets.reserve(8); }

Renderer::~Renderer() {
    // Walks the links rather than the renderers, so removing the head needs no special case. An
    // unlisted renderer finds no match and changes nothing.
    for (Renderer** link = &gLive; *link; link = &(*link)->_nextLive) {
        if (*link == this) {
            *link = _nextLive;
            break;
        }
    }
    // Deleting needs the context; without one the driver ignores the calls.
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
}

void Renderer::notifyTextureWillChange(const Texture2D* texture) {
    for (Renderer* r = gLive; r; r = r->_nextLive) r->textureWillChange(texture);
}

void Renderer::notifyProgramWillChange(const GLProgram* program) {
    for (Renderer* r = gLive; r; r = r->_nextLive) r->programWillChange(program);
}

// --- frames -------------------------------------------------------------------

void Renderer::beginFrame(const Rect& viewport, const Size& designSize) {
    Target window{0, viewport, designSize};
    _windowDesignSize = designSize;
    // Drops whatever targets are still on the stack, so the window is the bottom entry again.
    _targets.clear();
    _targets.push_back(window);
    applyTarget(window);
    _counters.reset();
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::endFrame() {
    // Flushed before the copy, so that the frame's last batch is in its counters.
    flush(FlushReason::kEndOfFrame);
    _lastFrame = _counters;
    _counters.reset();
}

// --- targets ------------------------------------------------------------------

void Renderer::applyTarget(const Target& target) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(GLint(target.viewport.origin.x), GLint(target.viewport.origin.y), GLsizei(target.viewport.size.width),
               GLsizei(target.viewport.size.height));
    _viewport = target.viewport;
    // With a 480 x 320 design size on a 960 x 640 viewport, one unit covers two pixels and (240,
    // 160) lands in the centre.
    _projection = Matrix4::ortho(0, target.designSize.width, 0, target.designSize.height);
}

void Renderer::pushRenderTarget(unsigned int framebuffer, int pixelsWide, int pixelsHigh, const Size& designSize) {
    flush(FlushReason::kRenderTarget);
    if (_targets.empty()) {
        // Outside a frame: remember the current binding to come back to.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const Rect current{float(viewport[0]), float(viewport[1]), float(viewport[2]), float(viewport[3])};
        // Before any frame, the bound viewport one unit per pixel.
        const Size design = _windowDesignSize.width > 0 ? _windowDesignSize : current.size;
        _targets.push_back({unsigned(bound), current, design});
    }
    Target target{framebuffer, Rect(0, 0, float(pixelsWide), float(pixelsHigh)), designSize};
    _targets.push_back(target);
    applyTarget(target);
}

void Renderer::popRenderTarget() {
    flush(FlushReason::kRenderTarget);
    // The bottom entry is never popped: it is the target to return to.
    if (_targets.size() < 2) {
        STAGE_ASSERT(false, "popRenderTarget without pushRenderTarget");
        return;
    }
    _targets.pop_back();
    applyTarget(_targets.back());
}

void Renderer::clear(const Color4F& color) {
    flush(FlushReason::kRenderTarget);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// --- the queue ----------------------------------------------------------------

DrawState Renderer::resolve(const DrawState& state) const {
    DrawState resolved = state;
    // Filled in before states are compared, so a null program and the same built-in one named
    // outright can share a batch.
    if (!resolved.program) {
        resolved.program = ShaderCache::getInstance()->getBuiltinProgram(
            state.texture ? BuiltinShader::kPositionTextureColor : BuiltinShader::kPositionColor);
    }
    return resolved;
}

void Renderer::drawQuads(const Quad* quads, size_t count, const DrawState& state) {
    if (!quads || count == 0) return;
    DrawState resolved = resolve(state);
    resolved.mode = PrimitiveMode::kTriangles;
    while (count > 0) {
        if (_indexCount != 0 && resolved != _queuedState) flush(FlushReason::kStateChange);
        // Room in whole quads, limited by the scarcer array. From an empty queue 20000 quads go as
        // 16384, a kBufferFull flush, then 3616.
        size_t room = std::min((kMaxVertices - _vertexCount) / 4, (kMaxIndices - _indexCount) / 6);
        if (room == 0) {
            flush(FlushReason::kBufferFull);
            continue;
        }
        size_t n = std::min(room, count);
        // Must come before the element addresses below are taken, since growing moves the storage.
        reserveQueue(_vertexCount + n * 4, _indexCount + n * 6);
        _queuedState = resolved;
        // Relies on a Quad being laid out as four consecutive Vertex values.
        std::memcpy(static_cast<void*>(&_vertices[_vertexCount]), quads, n * sizeof(Quad));
        uint16_t* out = &_indices[_indexCount];
        for (size_t i = 0; i < n; ++i, out += 6) writeQuadIndices(out, uint16_t(_vertexCount + i * 4));
        _vertexCount += n * 4;
        _indexCount += n * 6;
        _queuedQuads += n;
        quads += n;
        count -= n;
    }
}

void Renderer::drawPrimitives(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
                              const DrawState& state) {
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    // Refused whole, not split like quads, because the indices may refer to any of the vertices.
    if (vertexCount > kMaxVertices || indexCount > kMaxIndices) {
        STAGE_ASSERT(false, "drawPrimitives: more than one batch can hold");
        return;
    }
    DrawState resolved = resolve(state);
    if (_indexCount != 0 && resolved != _queuedState) flush(FlushReason::kStateChange);
    if (_vertexCount + vertexCount > kMaxVertices || _indexCount + indexCount > kMaxIndices)
        flush(FlushReason::kBufferFull);
    // Set after both possible flushes, because flush resets the queued state.
    _queuedState = resolved;
    reserveQueue(_vertexCount + vertexCount, _indexCount + indexCount);
    std::memcpy(&_vertices[_vertexCount], vertices, vertexCount * sizeof(Vertex));
    for (size_t i = 0; i < indexCount; ++i) {
        uint16_t index = indices[i];
        if (index >= vertexCount) index = 0;  // a bad index must not read outside the batch
        // Rebased onto the batch: with 8 vertices already queued, index 2 becomes 10.
        _indices[_indexCount + i] = uint16_t(_vertexCount + index);
    }
    _vertexCount += vertexCount;
    _indexCount += indexCount;
    if (resolved.mode == PrimitiveMode::kTriangles) _queuedTriangleIndices += indexCount;
}

void Renderer::reserveQueue(size_t vertices, size_t indices) {
    // Doubles at least, up to the largest batch: from 2048 vertices, a need for 2052 grows the
    // array to 4096.
    if (vertices > _vertices.size()) _vertices.resize(std::min(kMaxVertices, std::max(vertices, 2 * _vertices.size())));
    if (indices > _indices.size()) _indices.resize(std::min(kMaxIndices, std::max(indices, 2 * _indices.size())));
}

bool Renderer::ensureBuffers() {
    if (!_vertexBuffer) glGenBuffers(1, &_vertexBuffer);
    if (!_indexBuffer) glGenBuffers(1, &_indexBuffer);
    return _vertexBuffer && _indexBuffer;
}

bool Renderer::applyState(const DrawState& state, const Matrix4& mvp) {
    GLProgram* program = state.program;
    // The program has to be in use first, as GL writes uniforms to the current program.
    if (!program || !program->use()) return false;
    program->setUniformMatrix4(program->getMVPMatrixLocation(), mvp.m);
    if (state.texture) {
        if (!state.texture->prepare()) return false;
        glstate::bindTexture(state.texture->getName());
        if (program->getTexCoordScaleLocation() >= 0) {
            const Size scale = state.texture->getTexCoordScale();
            program->setUniform2f(program->getTexCoordScaleLocation(), scale.width, scale.height);
        }
    }
    glstate::blendFunc(state.blend);
    return true;
}

// GL records the buffer bound to GL_ARRAY_BUFFER with each pointer, so the vertex buffer must be
// bound before this call.
void Renderer::setVertexLayout(const void* base) {
    const auto* bytes = static_cast<const char*>(base);
    glEnableVertexAttribArray(kVertexAttribPosition);
    glEnableVertexAttribArray(kVertexAttribColor);
    glEnableVertexAttribArray(kVertexAttribTexCoords);
    glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bytes + offsetof(Vertex, x));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          bytes + offsetof(Vertex, color));
    glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), bytes + offsetof(Vertex, u));
}

void Renderer::flush(FlushReason reason) {
    // The flag makes a flush requested from inside applyState return at once instead of sending
    // the same batch again.
    if (_indexCount == 0 || _flushing) return;
    _flushing = true;
    _counters.flushes[static_cast<int>(reason)]++;
    // When the buffers or the state cannot be set up, the batch is dropped, not kept for later;
    // the flush is counted but no draw call is.
    if (ensureBuffers() && applyState(_queuedState, _projection)) {
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertexCount * sizeof(Vertex)), _vertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_indexCount * sizeof(uint16_t)), _indices.data(),
                     GL_STREAM_DRAW);
        setVertexLayout(nullptr);
        glDrawElements(glMode(_queuedState.mode), GLsizei(_indexCount), GL_UNSIGNED_SHORT, nullptr);
        _counters.drawCalls++;
        // Six indices make one rectangle, so 12 triangle indices count as 2; lines and points add
        // nothing.
        _counters.quads += int(_queuedQuads + _queuedTriangleIndices / 6);
        _counters.vertices += int(_vertexCount);
    }
    _vertexCount = _indexCount = _queuedQuads = _queuedTriangleIndices = 0;
    _queuedState = DrawState();
    _flushing = false;
}

void Renderer::textureWillChange(const Texture2D* texture) {
    // The queued vertices have not been drawn yet, so they must go out while the texture still has
    // its old content.
    if (_indexCount != 0 && texture && _queuedState.texture == texture) flush(FlushReason::kTextureChange);
}

void Renderer::programWillChange(const GLProgram* program) {
    if (_indexCount != 0 && program && _queuedState.program == program) flush(FlushReason::kTextureChange);
}

// --- own buffers --------------------------------------------------------------

bool Renderer::beginCustomDraw(const DrawState& state, const AffineTransform& world) {
    flush(FlushReason::kCustomDraw);
    // Applied after the flush, which would otherwise replace this program and blend with the
    // queue's. The world transform acts first, then the projection.
    return applyState(resolve(state), _projection * Matrix4::fromAffine(world));
}

void Renderer::countDrawCall(size_t quads) {
    _counters.drawCalls++;
    _counters.quads += int(quads);
}

void Renderer::invalidateStateCache() { glstate::invalidate(); }

void Renderer::onContextLost(bool deleteObjects) {
    if (deleteObjects) {
        if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
        if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    }
    // Zero names make ensureBuffers generate new buffers at the next flush. The queued vertices
    // live in CPU memory and are kept.
    _vertexBuffer = _indexBuffer = 0;
}

}  // namespace stage
