/*
 * Keeps quads in a CPU array and mirrors them into a vertex buffer and an index buffer of its own.
 * Edits only change the array and set a dirty flag; draw first has the renderer flush and apply
 * state, then upload brings the buffers up to date. Because the array is the master copy, lost GL
 * buffers can be made again from it.
 */
#include "render/QuadBatch.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "render/DrawState.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"

namespace stage {

// The capacity is only a hint, so one above the limit is cut down here, whereas reserve refuses
// it.
QuadBatch::QuadBatch(size_t capacity) { _quads.reserve(std::min(capacity, Renderer::kMaxQuads)); }

QuadBatch::~QuadBatch() {
    if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    releaseAndNull(_texture);
}

void QuadBatch::setTexture(Texture2D* texture) { assignRetained(_texture, texture); }

bool QuadBatch::reserve(size_t capacity) {
    if (capacity > Renderer::kMaxQuads) return false;
    _quads.reserve(capacity);
    return true;
}

bool QuadBatch::addQuad(const Quad& quad) {
    if (_quads.size() >= Renderer::kMaxQuads) return false;
    _quads.push_back(quad);
    _dirty = true;
    return true;
}

void QuadBatch::updateQuad(size_t index, const Quad& quad) {
    if (index >= _quads.size()) return;
    _quads[index] = quad;
    _dirty = true;
}

bool QuadBatch::resize(size_t count) {
    if (count > Renderer::kMaxQuads) return false;
    _quads.resize(count, Quad{});
    _dirty = true;
    return true;
}

void QuadBatch::removeAllQuads() {
    _quads.clear();
    _dirty = true;
}

bool QuadBatch::upload() {
    if (!_vertexBuffer) glGenBuffers(1, &_vertexBuffer);
    if (!_indexBuffer) glGenBuffers(1, &_indexBuffer);
    if (!_vertexBuffer || !_indexBuffer) return false;
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    if (_dirty) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_quads.size() * sizeof(Quad)), _quads.data(), GL_DYNAMIC_DRAW);
        _dirty = false;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    if (_indexQuads < _quads.size()) {
        // Indices depend only on the count: rebuilt when the batch outgrows them.
        size_t quads = std::max(_quads.capacity(), _quads.size());
        // Covers the whole capacity, not just the current count: 3 quads in storage for 16 produce
        // 96 indices, and growing to 16 quads needs no new index upload.
        std::vector<uint16_t> indices(quads * 6);
        for (size_t i = 0; i < quads; ++i) writeQuadIndices(&indices[i * 6], uint16_t(i * 4));
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                     GL_STATIC_DRAW);
        _indexQuads = quads;
    }
    return true;
}

void QuadBatch::draw(Renderer& renderer, const AffineTransform& world, GLProgram* program, const BlendFunc& blend,
                     size_t count) {
    count = std::min(count, _quads.size());
    if (!_texture || count == 0) return;
    DrawState state{_texture, program, blend, PrimitiveMode::kTriangles};
    // The order matters: beginCustomDraw may flush the renderer's queue, which binds the
    // renderer's buffers, so upload must bind this batch's buffers afterwards.
    if (!renderer.beginCustomDraw(state, world) || !upload()) return;
    Renderer::setVertexLayout(nullptr);
    glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
    renderer.countDrawCall(count);
}

void QuadBatch::onContextLost(bool deleteObjects) {
    if (deleteObjects) {
        if (_vertexBuffer) glDeleteBuffers(1, &_vertexBuffer);
        if (_indexBuffer) glDeleteBuffers(1, &_indexBuffer);
    }
    _vertexBuffer = _indexBuffer = 0;
    _indexQuads = 0;
    // Zero names and a zero index count make the next upload generate both buffers and fill them
    // again.
    _dirty = true;
}

}  // namespace stage
