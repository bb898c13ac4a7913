#pragma once

namespace stage {

// Why queued drawing was sent to GL. These are the only points where the
// renderer flushes.
enum class FlushReason {
    kStateChange,    // the next draw needs another texture, program, blend or primitive mode
    kBufferFull,     // the queue cannot take the next draw
    kRenderTarget,   // a render target is pushed or popped, or the target is cleared
    kEndOfFrame,     // the frame (or a render target pass) ends
    kTextureChange,  // a texture or program used by the queue is about to change or go
    kCustomDraw,     // a node draws its own buffers (quad batch) and needs GL to itself
};
inline constexpr int kFlushReasonCount = 6;

// What the renderer did: since the start of the frame (Renderer::getCounters)
// or in the last whole frame (Renderer::getLastFrameCounters). A flush with
// nothing queued is not counted.
struct RenderCounters {
    int drawCalls = 0;
    int quads = 0;     // rectangles drawn: queued quads, quad batch quads, triangles / 2
    int vertices = 0;  // vertices sent to GL by the queue
    int flushes[kFlushReasonCount] = {};

    int flushCount(FlushReason reason) const { return flushes[static_cast<int>(reason)]; }
    int totalFlushes() const {
        int total = 0;
        for (int n : flushes) total += n;
        return total;
    }
    void reset() { *this = RenderCounters(); }
};

}  // namespace stage
