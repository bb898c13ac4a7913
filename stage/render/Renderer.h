#pragma once

#include <cstdint>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "render/DrawState.h"
#include "render/GLResource.h"
#include "render/Matrix4.h"
#include "render/RenderCounters.h"
#include "render/Vertex.h"

namespace stage {

class GLProgram;
class Texture2D;

// The draw queue. Nodes hand it vertices in design units (already through
// their world transform); adjacent draws with the same DrawState join one GL
// call. The queue goes to GL only at the points listed in FlushReason.
// Coordinates are y-up with the origin at the bottom left; the projection maps
// the current target's design size onto its viewport. GL (main) thread only;
// needs a current GL ES 2 context from the first draw on. Knows nothing of the
// director or the scene: whoever runs the frame hands it the window's viewport
// and design size.
class Renderer : public GLResource {
public:
    // Largest batch: 16-bit indices address 65536 vertices.
    static constexpr size_t kMaxVertices = 65536;
    static constexpr size_t kMaxQuads = kMaxVertices / 4;
    static constexpr size_t kMaxIndices = kMaxQuads * 6;
    // The queue starts with room for this many quads and doubles (up to the
    // largest batch) the first time a frame needs more; it never shrinks.
    static constexpr size_t kInitialQuads = 512;

    Renderer();
    // A renderer for a thread of its own (a warm-up drawing while the app
    // launches): no other renderer's change notice reaches it, so its owner
    // keeps what it draws alive and unchanged until it has drawn.
    struct Unlisted {};
    explicit Renderer(Unlisted);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Every live renderer flushes when the queue holds this texture or
    // program (called by them before they change).
    static void notifyTextureWillChange(const Texture2D* texture);
    static void notifyProgramWillChange(const GLProgram* program);

    // --- frames -------------------------------------------------------------
    // Colour the window is cleared to at the start of each frame (default black).
    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }
    // Targets the window: `viewport` in window pixels (origin bottom left)
    // showing `designSize` units; clears; starts the frame's counters.
    void beginFrame(const Rect& viewport, const Size& designSize);
    // Flushes (kEndOfFrame) and keeps the frame's counters as the last frame's.
    void endFrame();

    // --- targets ------------------------------------------------------------
    // Makes `framebuffer` (0: the window) the target, `pixelsWide` x `pixelsHigh`
    // pixels showing `designSize` units; the previous target is restored by
    // popRenderTarget. Flushes first (kRenderTarget). Nesting is allowed.
    void pushRenderTarget(unsigned int framebuffer, int pixelsWide, int pixelsHigh, const Size& designSize);
    void popRenderTarget();
    // Clears the current target (flushing first, kRenderTarget).
    void clear(const Color4F& color);
    // The projection of the current target (design units to clip space).
    const Matrix4& getProjection() const { return _projection; }
    // The current target's viewport in pixels (origin bottom left).
    const Rect& getViewport() const { return _viewport; }
    // What the current target shows, in design units; false outside a frame
    // (nothing is known to be out of view then).
    bool getViewBox(Rect& box) const {
        if (_targets.empty()) return false;
        box = Rect(Point(), _targets.back().designSize);
        return true;
    }

    // --- the queue ----------------------------------------------------------
    // Queues quads (design units, premultiplied colours) drawn as triangles
    // with `state` (its mode is ignored).
    void drawQuads(const Quad* quads, size_t count, const DrawState& state);
    void drawQuad(const Quad& quad, const DrawState& state) { drawQuads(&quad, 1, state); }
    // Queues indexed primitives of `state.mode`; `indices` refer to `vertices`
    // (at most kMaxVertices). Lines take index pairs, points one index each.
    void drawPrimitives(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
                        const DrawState& state);
    // Sends the queue to GL as one draw call; nothing (and not counted) when empty.
    void flush(FlushReason reason);
    bool hasQueued() const { return _indexCount != 0; }
    // Vertices the queue can hold before it grows.
    size_t getVertexCapacity() const { return _vertices.size(); }
    size_t getQueuedQuadCount() const { return _queuedQuads; }
    // Flushes (kTextureChange) when the queue uses that texture or program.
    void textureWillChange(const Texture2D* texture);
    void programWillChange(const GLProgram* program);

    // --- nodes that draw their own buffers ----------------------------------
    // Flushes (kCustomDraw), then binds `state`'s program with
    // u_mvpMatrix = projection * `world`, its texture on unit 0 and its blend.
    // The caller then binds its own buffers, calls setVertexLayout, draws and
    // calls countDrawCall. False when the program or texture is unusable.
    bool beginCustomDraw(const DrawState& state, const AffineTransform& world);
    // Points the three attribute slots at Vertex data starting at `base`
    // (an offset into the bound GL_ARRAY_BUFFER, or a client pointer).
    static void setVertexLayout(const void* base);
    // Adds a draw call of `quads` quads to the counters.
    void countDrawCall(size_t quads);
    // Forgets the cached GL state (program, texture, blend) after foreign GL calls.
    void invalidateStateCache();

    // --- counters -----------------------------------------------------------
    const RenderCounters& getCounters() const { return _counters; }
    const RenderCounters& getLastFrameCounters() const { return _lastFrame; }
    void resetCounters() { _counters.reset(); }

    // The colour a node puts into its vertices: colour times opacity, premultiplied.
    static Color4B vertexColor(const Color3B& color, uint8_t opacity) {
        return {uint8_t(color.r * opacity / 255), uint8_t(color.g * opacity / 255), uint8_t(color.b * opacity / 255),
                opacity};
    }

    // GLResource.
    void onContextLost(bool deleteObjects) override;

private:
    struct Target {
        unsigned int framebuffer;
        Rect viewport;
        Size designSize;
    };
    DrawState resolve(const DrawState& state) const;
    bool ensureBuffers();
    // Grows the queue's arrays to hold `vertices` and `indices` (at most the largest batch).
    void reserveQueue(size_t vertices, size_t indices);
    bool applyState(const DrawState& state, const Matrix4& mvp);
    void applyTarget(const Target& target);

    std::vector<Vertex> _vertices;   // grown on demand up to kMaxVertices, reused
    std::vector<uint16_t> _indices;  // grown on demand up to kMaxIndices, reused
    size_t _vertexCount = 0;
    size_t _indexCount = 0;
    size_t _queuedQuads = 0;
    size_t _queuedTriangleIndices = 0;  // indices of non-quad triangles, counted as quads / 2
    DrawState _queuedState;

    std::vector<Target> _targets;  // reused; back() is current
    Matrix4 _projection;
    Rect _viewport;
    Color4F _clearColor{0, 0, 0, 1};

    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    bool _flushing = false;

    Size _windowDesignSize;  // the last frame's, for targets pushed outside a frame

    RenderCounters _counters;
    RenderCounters _lastFrame;
    Renderer* _nextLive = nullptr;  // the list of live renderers
};

}  // namespace stage
