#pragma once

#include <vector>

#include "base/Geometry.h"
#include "render/RenderCounters.h"
#include "render/Vertex.h"

namespace stage {

class Renderer;
class Texture2D;

// What the overlay shows: one frame's figures, taken before the overlay drew.
struct FrameStats {
    float framesPerSecond = 0;
    double cpuMilliseconds = 0;
    int drawCalls = 0;
    int quads = 0;
    long allocations = -1;  // negative: the executable does not count them
};

// The frame figures in the bottom-left corner of the window: frames per
// second, frame CPU time, draw calls, quads and allocations, in the engine's
// own 3 x 5 pixel font, as one draw call after the frame's counters are kept
// (so it never counts itself). Builds its quads in a reused buffer: drawing it
// allocates nothing after the first frame. Main thread only.
class StatsOverlay {
public:
    StatsOverlay();
    ~StatsOverlay();
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

    // Folds one frame's time step into the frames-per-second average.
    void addFrameTime(float dt);
    // Queues the overlay for `stats` into the window target of `renderer`
    // (`visibleOrigin` in design units is the corner) and flushes it.
    void draw(Renderer& renderer, const FrameStats& stats, const Point& visibleOrigin);
    float getFramesPerSecond() const { return _fps; }
    // The text last drawn, lines split by '\n' (tests).
    const char* getText() const { return _text; }
    // Quads of the last draw: the background and one per visible glyph.
    size_t getQuadCount() const { return _quads.size(); }

    // Design units per font pixel.
    static constexpr float kPixelSize = 2;

private:
    void addGlyph(int cell, float x, float y, const Color4B& color);
    Texture2D* font();

    Texture2D* _font = nullptr;
    std::vector<Quad> _quads;  // reserved once
    char _text[160] = {};
    float _fps = 0;
    float _window = 0;  // seconds folded into the current average
    int _windowFrames = 0;
};

}  // namespace stage
