// The engine demo: a scene of sprites, bitmap-font and TrueType labels and a
// particle burst, stepped at a fixed 1/60 s and drawn offscreen, with one line
// per simulated second; --png writes the last frame as a picture.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DemoLayer.h"
#include "FrameCapture.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/DriverPinning.h"
#include "render/Renderer.h"
#include "run/Director.h"
#include "scene/LayerColor.h"
#include "scene/ParticleSystemQuad.h"
#include "scene/Scene.h"

namespace {

constexpr int kFramesPerSecond = 60;

void printUsage(FILE* out) {
    std::fprintf(out,
                 "usage: tobble_demo [--seconds S] [--png FILE]\n"
                 "  --seconds S  simulated seconds, 0 < S <= 3600 (default 3)\n"
                 "  --png FILE   write the last frame as a PNG picture\n");
}

}  // namespace

// Exits with 0 after a full run or --help, 1 when the picture or the layer cannot be made, and 2
// for bad arguments.
int main(int argc, char** argv) {
    double seconds = 3;
    std::string png;
    for (int i = 1; i < argc; ++i) {
        // An option given last has no value, so it falls through to the error branch below.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--seconds") == 0 && hasValue) {
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            // The end pointer rejects trailing text such as "3x". Writing !(seconds > 0) instead
            // of seconds <= 0 also rejects NaN, and the upper limit rejects infinity.
            if (!end || *end != '\0' || !(seconds > 0) || seconds > 3600) {
                std::fprintf(stderr, "tobble_demo: --seconds wants a number above 0 and at most 3600\n");
                return 2;
            }
        } else if (std::strcmp(argv[i], "--png") == 0 && hasValue && argv[i + 1][0] != '\0') {
            png = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            printUsage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "tobble_demo: unknown or incomplete argument '%s'\n", argv[i]);
            printUsage(stderr);
            return 2;
        }
    }

    // Drawn offscreen unless the caller names another video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    stage::pinGraphicsDrivers();
    stage::SdlPlatform window;
    stage::SdlWindowOptions options;
    options.hidden = true;
    options.fitToScreen = false;
    options.vsync = false;
    options.title = "tobble_demo";
    const bool drawing = window.init(options);
    // Without a context the run still goes on and prints its lines; only a requested picture makes
    // this an error.
    if (!drawing && !png.empty()) {
        std::fprintf(stderr, "tobble_demo: no GL ES 2 context, so no picture (%s)\n", SDL_GetError());
        return 1;
    }
    // Stands in for the window when nothing can be drawn, with a frame of the design size.
    stage::HeadlessPlatform blind(stage::Size(480, 800));

    stage::Director* director = stage::Director::getInstance();
    director->setPlatform(drawing ? static_cast<stage::Platform*>(&window) : &blind);
    director->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::kFixedHeight);
    director->setAnimationInterval(1.0 / kFramesPerSecond);
    stage::Renderer renderer;
    if (drawing) {
        renderer.setClearColor({0.07f, 0.08f, 0.16f, 1});
        director->setRenderer(&renderer);
    }

    // Tried in order, the demo's own file last. TOBBLE_DEMO_DIR must be a string literal, since it
    // is joined to the file name at compile time.
    const std::vector<std::string> particleFiles = {"particles/starfirewood.plist", "particles/Explosion.plist",
                                                    TOBBLE_DEMO_DIR "/burst.plist"};
    DemoLayer* layer = DemoLayer::create(static_cast<float>(seconds), particleFiles);
    if (!layer) return 1;
    stage::Scene* scene = stage::Scene::create();
    // Order -1 puts the backdrop behind the demo layer; without it the renderer's clear colour
    // shows.
    if (stage::LayerColor* sky = stage::LayerColor::create({18, 22, 44, 255})) scene->addChild(sky, -1);
    scene->addChild(layer);
    director->runWithScene(scene);

    // Rounds to the nearest frame: 3 s gives 180 and 0.01 s gives 1, while anything below half a
    // frame gives 0 and skips the loop.
    const long frames = static_cast<long>(seconds * kFramesPerSecond + 0.5);
    for (long frame = 1; frame <= frames && !director->isEnded(); ++frame) {
        // Passes a fixed step whatever the real time, so the simulated time depends only on the
        // frame count.
        director->mainLoop(1.0f / kFramesPerSecond);
        // One line per 60 frames and one for the last: 2.5 s prints at frames 60, 120 and 150, and
        // 3 s prints frame 180 just once.
        if (frame % kFramesPerSecond == 0 || frame == frames) {
            const stage::Point b = layer->getBall() ? layer->getBall()->getPosition() : stage::Point();
            const stage::RenderCounters& counters = renderer.getLastFrameCounters();
            std::printf("frame %ld  nodes %d  ball (%.1f, %.1f)  particles %u  draws %d  quads %d\n", frame,
                        layer->countNodes(), b.x, b.y, layer->getBurst() ? layer->getBurst()->getParticleCount() : 0u,
                        counters.drawCalls, counters.quads);
        }
    }

    int result = 0;
    if (!png.empty()) {
        // Needs the running scene, so it comes before the director is ended. A failed save still
        // goes through the shutdown below.
        if (saveScenePng(renderer, director->getRunningScene(), png))
            std::printf("wrote %s\n", png.c_str());
        else
            result = 1;
    }
    director->end();
    // One more turn of the loop with no time passing, made while the renderer and platform are
    // still set.
    director->mainLoop(0);
    // The renderer and both platforms are locals of main, while the director is a shared instance,
    // so its pointers to them are cleared before they go out of scope.
    director->setRenderer(nullptr);
    director->setPlatform(nullptr);
    return result;
}
