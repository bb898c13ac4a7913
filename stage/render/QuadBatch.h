#pragma once

#include <cstddef>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/GLResource.h"
#include "render/Vertex.h"

namespace stage {

class GLProgram;
class Renderer;
class Texture2D;

// Many quads of one texture, in the owning node's space, drawn with one GL
// call through the node's world transform. Labels, particle systems and
// tiled nodes keep their quads here. The quad array grows on demand and is
// reused; the GL buffer is uploaded only after the quads changed. Not a node:
// its owner creates and deletes it. Main thread only.
class QuadBatch : public GLResource {
public:
    explicit QuadBatch(size_t capacity = 16);
    ~QuadBatch() override;

    // The texture (retained); null draws nothing.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    size_t getQuadCount() const { return _quads.size(); }
    size_t getCapacity() const { return _quads.capacity(); }
    // Grows the storage to hold `capacity` quads (never shrinks); false above
    // the renderer's kMaxQuads.
    bool reserve(size_t capacity);
    // Appends a quad (grows as needed); false when kMaxQuads are already held.
    bool addQuad(const Quad& quad);
    // Replaces quad `index` (< getQuadCount()).
    void updateQuad(size_t index, const Quad& quad);
    // Sets the count to `count` quads (new ones zero); false above kMaxQuads.
    bool resize(size_t count);
    void removeAllQuads();
    // Direct access; call markDirty after writing through it.
    Quad* getQuads() { return _quads.data(); }
    const Quad* getQuads() const { return _quads.data(); }
    void markDirty() { _dirty = true; }

    // Draws the first `count` quads (all when larger) in one call with
    // `program` (null: the built-in textured one) and `blend`, through `world`.
    // Flushes the renderer's queue first (kCustomDraw).
    void draw(Renderer& renderer, const AffineTransform& world, GLProgram* program, const BlendFunc& blend,
              size_t count = static_cast<size_t>(-1));

    // GLResource.
    void onContextLost(bool deleteObjects) override;

    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

private:
    bool upload();

    std::vector<Quad> _quads;
    Texture2D* _texture = nullptr;
    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    size_t _indexQuads = 0;  // quads the index buffer covers
    bool _dirty = true;
};

}  // namespace stage
