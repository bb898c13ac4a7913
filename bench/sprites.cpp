// N moving sprites drawn through the engine's renderer and, in the same run,
// through SDL's own 2-D renderer on its GL ES 2 driver, on the same kind of
// window, both sampling their picture linearly. Reports per frame the CPU
// time of the calling thread and of the whole process (driver threads
// included), draw calls, quads and heap allocations, and the ratio of the two
// renderers' times at 50, 1,000, 10,000 and 50,000 sprites. Run once as it
// stands and once more (a child of itself) with Mesa's no-op driver
// (GALLIUM_NOOP=1), which leaves only the CPU work of our code and SDL's:
// the fair measure of the engine. --no-noop-pass skips the second run.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <GLES2/gl2.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <random>
#include <string>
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

namespace {

constexpr int kWidth = 480, kHeight = 800, kSpriteSize = 32;
constexpr int kCounts[] = {50, 1000, 10000, 50000};
constexpr double kGoalRatio = 1.0;

double cpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// CPU seconds spent while frames ran: this thread's and the whole process's.
struct CpuTally {
    double thread = 0, process = 0;
    long frames = 0;
    template <typename Frame>
    void time(Frame&& frame) {
        const double thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double process0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        frame();
        thread += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
        process += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
        ++frames;
    }
    void report(benchmark::State& state) const {
        state.counters["cpu_ms_per_frame"] = frames ? thread / double(frames) * 1e3 : 0;
        state.counters["process_cpu_ms_per_frame"] = frames ? process / double(frames) * 1e3 : 0;
    }
};

// The tally of each run, by (renderer, sprite count); 0 is the engine, 1 SDL.
std::map<std::pair<int, int>, CpuTally> gTallies;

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
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = makeWindow(SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);
    {
        stage::Director* director = stage::Director::getInstance();
        director->setFrameSize(stage::Size(kWidth, kHeight));
        stage::Renderer renderer;
        std::vector<uint8_t> rgba = discPixels();
        stage::Image image;
        image.initWithPixels(rgba.data(), kSpriteSize, kSpriteSize, false);
        stage::Texture2D* texture = stage::Texture2D::createWithImage(std::move(image));
        stage::Scene* scene = stage::Scene::create();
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
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
        long lit = 0;
        for (size_t i = 0; i < readBack.size(); i += 4) lit += readBack[i + 2] != 0;
        state.counters["lit_pixels"] = double(lit);
        SDL_GL_SwapWindow(window);
        long allocationsBefore = stage::allocationCount();
        CpuTally tally;
        for (auto _ : state) tally.time(frame);
        long allocations = stage::allocationCount() - allocationsBefore;
        const stage::RenderCounters& counters = renderer.getLastFrameCounters();
        state.counters["draw_calls"] = counters.drawCalls;
        state.counters["quads"] = counters.quads;
        state.counters["allocs_per_frame"] = tally.frames ? double(allocations) / double(tally.frames) : 0;
        tally.report(state);
        gTallies[{0, count}] = tally;
        director->reset();
        scene->release();
        stage::AutoreleasePool::current().drain();
    }
    // The next run makes a new context: the engine's GL objects must not outlive this one.
    stage::GLContext::getInstance()->simulateContextLoss();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}

void BM_SdlRendererSprites(benchmark::State& state) {
    const int count = int(state.range(0));
    SDL_Window* window = makeWindow(0);
    // The GL ES 2 driver, as the engine draws; asked by hint, checked by name below.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name ? info.name : "?");
    if (!info.name || std::strcmp(info.name, "opengles2") != 0) {
        state.SkipWithError("SDL_Renderer did not take its opengles2 driver");
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        return;
    }
    std::vector<uint8_t> rgba = discPixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kSpriteSize, kSpriteSize, 32,
                                                              kSpriteSize * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The engine's textures sample linearly.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    std::vector<Mover> movers = makeMovers(count);
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (Mover& m : movers) {
            m.step();
            // Centred like the engine's sprites; SDL's y runs down.
            SDL_FRect dst{m.x - kSpriteSize / 2.0f, float(kHeight) - m.y - kSpriteSize / 2.0f, float(kSpriteSize),
                          float(kSpriteSize)};
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
    };
    for (int i = 0; i < 5; ++i) frame();
    long allocationsBefore = stage::allocationCount();
    CpuTally tally;
    for (auto _ : state) tally.time(frame);
    long allocations = stage::allocationCount() - allocationsBefore;
    state.counters["allocs_per_frame"] = tally.frames ? double(allocations) / double(tally.frames) : 0;
    tally.report(state);
    gTallies[{1, count}] = tally;
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

void countArguments(benchmark::internal::Benchmark* b) {
    for (int count : kCounts) b->Arg(count);
}
BENCHMARK(BM_StageSprites)->Apply(countArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlRendererSprites)->Apply(countArguments)->Unit(benchmark::kMillisecond);

bool noopDriver() {
    const char* noop = std::getenv("GALLIUM_NOOP");
    return noop && std::strcmp(noop, "") != 0 && std::strcmp(noop, "0") != 0;
}

// One summary line per count: both renderers' times and their ratio beside the goal.
void printSummary() {
    const char* driver = noopDriver() ? "no-op driver (GALLIUM_NOOP=1)" : "the real driver";
    std::printf("\nsummary, %s; SDL_Renderer on its opengles2 driver; ms/frame of this thread (whole process):\n",
                driver);
    for (int count : kCounts) {
        auto ours = gTallies.find({0, count});
        auto theirs = gTallies.find({1, count});
        if (ours == gTallies.end() || theirs == gTallies.end() || !ours->second.frames || !theirs->second.frames)
            continue;
        const double ourThread = ours->second.thread / double(ours->second.frames) * 1e3;
        const double ourProcess = ours->second.process / double(ours->second.frames) * 1e3;
        const double theirThread = theirs->second.thread / double(theirs->second.frames) * 1e3;
        const double theirProcess = theirs->second.process / double(theirs->second.frames) * 1e3;
        const double ratio = theirThread > 0 ? ourThread / theirThread : 0;
        const double processRatio = theirProcess > 0 ? ourProcess / theirProcess : 0;
        std::printf(
            "sprites=%d  stage %.4f ms/frame  SDL_Renderer %.4f ms/frame  ratio %.2f (goal <= %.1f) %s%s  "
            "[whole process: %.4f vs %.4f, ratio %.2f]\n",
            count, ourThread, theirThread, ratio, kGoalRatio, ratio <= kGoalRatio ? "met" : "MISSED",
            noopDriver() ? "  no-op" : "", ourProcess, theirProcess, processRatio);
    }
}

// Runs this program again with the no-op driver and the same arguments; its
// report follows this one on the same output.
void runNoopPass(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    std::vector<std::string> environment{"GALLIUM_NOOP=1"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "GALLIUM_NOOP=", 13) != 0) environment.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::fflush(stdout);
    pid_t child = -1;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, args.data(), envp.data()) != 0) {
        std::fprintf(stderr, "bench_sprites: cannot start the no-op driver pass\n");
        return;
    }
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    bool noopPass = !noopDriver();
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-noop-pass") == 0)
            noopPass = false;
        else
            kept.push_back(argv[i]);
    }
    // Initialize takes the benchmark flags out; the child gets them all.
    std::vector<char*> childArgs = kept;
    childArgs.push_back(const_cast<char*>("--no-noop-pass"));
    int keptCount = int(kept.size());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("driver: %s; SDL_Renderer asked for \"opengles2\"\n",
                noopDriver() ? "Mesa's no-op driver (GALLIUM_NOOP=1)" : "as found");
    benchmark::Initialize(&keptCount, kept.data());
    if (benchmark::ReportUnrecognizedArguments(keptCount, kept.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printSummary();
    benchmark::Shutdown();
    SDL_Quit();
    if (noopPass) {
        std::printf("\n--- again with the no-op driver ---\n");
        runNoopPass(int(childArgs.size()), childArgs.data());
    }
    return 0;
}
