// N moving sprites drawn through the engine's renderer and, in the same run,
// through SDL's own 2-D renderer on the same kind of window. Reports CPU time
// per frame (this thread), draw calls, quads and heap allocations per frame,
// and the ratio of the two CPU times.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <GLES2/gl2.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <vector>

#include "../tests/support/CountingAllocator.h"
#include "base/AutoreleasePool.h"
#include "render/GLContext.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "run/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

// --- allocation counting ------------------------------------------------------

namespace {

// Shared by both benchmarks, so window, range of movement and sprite size are the same. discPixels
// depends on the 32: y * 8 reaches 248 in the last row and would overflow a byte at y = 32.
constexpr int kWidth = 480, kHeight = 800, kSpriteSize = 32;

// Counts only the time this thread is running: waiting inside a swap is left out, and so is work a
// driver does on threads of its own. Only the difference of two calls is of use.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Per-frame CPU seconds of each run, by (renderer, sprite count).
std::map<std::pair<int, int>, double> gCpuPerFrame;

// A sprite's centre and its velocity per frame. The turn comes after the move, so a mover may
// stand outside for one frame: x = 479 with vx = 2 goes to 481, vx becomes -2, and the next step
// returns it to 479.
struct Mover {
    float x, y, vx, vy;
    void step() {
        x += vx;
        y += vy;
        if (x < 0 || x > kWidth) vx = -vx;
        if (y < 0 || y > kHeight) vy = -vy;
    }
};

// The fixed seed gives both benchmarks the same starting places and velocities for a given count,
// so they draw the same scenes.
std::vector<Mover> makeMovers(int count) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> px(0, kWidth), py(0, kHeight), v(-2, 2);
    std::vector<Mover> movers(static_cast<size_t>(count));
    for (Mover& m : movers) m = {px(random), py(random), v(random), v(random)};
    return movers;
}

// A soft disc with straight alpha, the picture both renderers draw.
std::vector<uint8_t> discPixels() {
    std::vector<uint8_t> rgba(kSpriteSize * kSpriteSize * 4);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // 15.5 is the middle of pixels 0 to 31. Next to it d is about 0.04 and alpha 243; at a
            // corner d is about 1.37, so alpha is 0.
            float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
            float d = std::sqrt(dx * dx + dy * dy) / 16.0f;
            uint8_t* p = &rgba[size_t(y * kSpriteSize + x) * 4];
            p[0] = uint8_t(255 - x * 4);
            p[1] = uint8_t(y * 8);
            // Blue is the same everywhere, which lets the read-back in BM_StageSprites look at
            // that channel alone.
            p[2] = 200;
            p[3] = d >= 1 ? 0 : uint8_t((1 - d) * 255);
        }
    }
    return rgba;
}

SDL_Window* makeWindow(Uint32 flags) {
    return SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, flags | SDL_WINDOW_HIDDEN);
}

void BM_StageSprites(benchmark::State& state) {
    const int count = int(state.range(0));
    // The attributes shape the window and context made next, so they have to be set before
    // makeWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = makeWindow(SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    // Covers a failed window as well as a failed context. Returning here leaves no entry in
    // gCpuPerFrame, so main prints no ratio for this count.
    if (!context) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_GL_MakeCurrent(window, context);
    // With interval 0 a swap does not wait for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    {
        // This block closes before the context is deleted, so the local renderer is destroyed
        // while its context still exists.
        stage::Director* director = stage::Director::getInstance();
        director->setFrameSize(stage::Size(kWidth, kHeight));
        stage::Renderer renderer;
        std::vector<uint8_t> rgba = discPixels();
        stage::Image image;
        image.initWithPixels(rgba.data(), kSpriteSize, kSpriteSize, false);
        stage::Texture2D* texture = stage::Texture2D::createWithImage(std::move(image));
        stage::Scene* scene = stage::Scene::create();
        // Held across the pool drains in frame() and given back by the release after the timed
        // loop.
        scene->retain();
        std::vector<Mover> movers = makeMovers(count);
        std::vector<stage::Sprite*> sprites;
        for (int i = 0; i < count; ++i) {
            stage::Sprite* sprite = stage::Sprite::createWithTexture(texture);
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        director->setRenderer(&renderer);
        director->runWithScene(scene);
        // Moving, drawing, swapping and draining the pool all count as one frame, so the cost of
        // temporary objects is charged to the frame that made them.
        auto frame = [&] {
            for (int i = 0; i < count; ++i) {
                movers[size_t(i)].step();
                sprites[size_t(i)]->setPosition(movers[size_t(i)].x, movers[size_t(i)].y);
            }
            director->drawScene();
            SDL_GL_SwapWindow(window);
            stage::AutoreleasePool::current().drain();
        };
        for (int i = 0; i < 5; ++i) frame();  // warm-up: buffers, upload, program build
        // The frame must really be drawn: somewhere a sprite covers the back buffer.
        director->drawScene();
        std::vector<uint8_t> readBack(size_t(kWidth) * kHeight * 4);
        // Read before the swap, after which the back buffer's contents are undefined. Rows of 480
        // * 4 bytes fit the default 4-byte packing without padding, so the buffer's size is exact.
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
        long lit = 0;
        // Steps a pixel at a time and tests its blue byte; a clear colour with blue in it would be
        // counted too.
        for (size_t i = 0; i < readBack.size(); i += 4) lit += readBack[i + 2] != 0;
        state.counters["lit_pixels"] = double(lit);
        SDL_GL_SwapWindow(window);
        // Taken after the warm-up and the read-back buffer, so neither counts towards the frames.
        long allocationsBefore = stage::allocationCount();
        double cpu = 0;
        long frames = 0;
        for (auto _ : state) {
            double start = threadCpuSeconds();
            frame();
            cpu += threadCpuSeconds() - start;
            ++frames;
        }
        // Read before the counters below are stored, since adding them to their map can itself
        // allocate.
        long allocations = stage::allocationCount() - allocationsBefore;
        // Describes the last frame drawn, not an average, and refers into the renderer, so it is
        // read inside this block.
        const stage::RenderCounters& counters = renderer.getLastFrameCounters();
        state.counters["draw_calls"] = counters.drawCalls;
        state.counters["quads"] = counters.quads;
        state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
        state.counters["cpu_ms_per_frame"] = frames ? cpu / double(frames) * 1e3 : 0;
        // The library may call this function several times while settling the iteration count;
        // each call overwrites the entry, and the last one stays. Key 0 is the engine, 1 is SDL's
        // renderer.
        if (frames) gCpuPerFrame[{0, count}] = cpu / double(frames);
        // Done while the scene and the renderer, whose address the director was given, both still
        // exist.
        director->reset();
        scene->release();
        stage::AutoreleasePool::current().drain();
    }
    // The next run makes a new context: the engine's GL objects must not outlive this one.
    stage::GLContext::getInstance()->simulateContextLoss();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}

// The counterpart of BM_StageSprites: same picture, movers, warm-up and measuring, but with a
// plain loop of copies in place of a scene.
void BM_SdlRendererSprites(benchmark::State& state) {
    const int count = int(state.range(0));
    SDL_Window* window = makeWindow(0);
    // -1 takes the first driver that supports the flags. Vsync is not asked for, to match the swap
    // interval of 0 above.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "?");
    std::vector<uint8_t> rgba = discPixels();
    // The surface borrows rgba's memory, while the texture made from it has its own copy, so the
    // surface can be freed at once.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kSpriteSize, kSpriteSize, 32,
                                                              kSpriteSize * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<Mover> movers = makeMovers(count);
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (Mover& m : movers) {
            m.step();
            // Centred like the engine's sprites; SDL's y runs down.
            SDL_FRect dst{m.x - kSpriteSize / 2.0f, float(kHeight) - m.y - kSpriteSize / 2.0f, float(kSpriteSize),
                          float(kSpriteSize)};
            // A mover at (100, 700) gets its top left corner at (84, 84): 100 - 16 across and 800
            // - 700 - 16 down.
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        }
        // SDL may only queue the copies until now, so the present belongs inside the timed frame.
        SDL_RenderPresent(renderer);
    };
    for (int i = 0; i < 5; ++i) frame();
    long allocationsBefore = stage::allocationCount();
    double cpu = 0;
    long frames = 0;
    for (auto _ : state) {
        double start = threadCpuSeconds();
        frame();
        cpu += threadCpuSeconds() - start;
        ++frames;
    }
    long allocations = stage::allocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
    state.counters["cpu_ms_per_frame"] = frames ? cpu / double(frames) * 1e3 : 0;
    if (frames) gCpuPerFrame[{1, count}] = cpu / double(frames);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

// The counts here must match the list in main, which looks results up by them.
BENCHMARK(BM_StageSprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlRendererSprites)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // A driver already chosen in the environment wins; SDL_Init reads the variable, so it is set
    // first.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (int count : {1000, 10000}) {
        auto ours = gCpuPerFrame.find({0, count});
        auto theirs = gCpuPerFrame.find({1, count});
        // A benchmark that was filtered out or skipped has no entry, so its pair is passed over;
        // the last test keeps the ratio from dividing by zero.
        if (ours == gCpuPerFrame.end() || theirs == gCpuPerFrame.end() || theirs->second <= 0) continue;
        std::printf("sprites=%d  stage %.3f ms/frame  SDL_Renderer %.3f ms/frame  ratio %.2f (goal <= 1.0)\n", count,
                    ours->second * 1e3, theirs->second * 1e3, ours->second / theirs->second);
    }
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
