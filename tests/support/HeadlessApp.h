#pragma once

// The one way tests start a headless app. `HeadlessApp` is the engine's part:
// the director reset and a headless platform attached, with an empty 480 x 800
// scene for tests of nodes. `GameLaunch` (support/GameLaunch.h) launches the
// real app delegate on top of it.
#include "base/AutoreleasePool.h"
#include "platform/headless/HeadlessPlatform.h"
#include "run/Director.h"
#include "scene/Scene.h"

namespace apptest {

class HeadlessApp {
public:
    HeadlessApp() = default;
    ~HeadlessApp() { stop(); }
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // Resets the director and attaches the platform, made anew (nothing
    // scripted, the clock at 0) with a frame of `frame` pixels.
    stage::HeadlessPlatform& start(stage::Size frame = stage::Size(480, 800)) {
        stage::Director* director = stage::Director::getInstance();
        director->reset();
        platform = stage::HeadlessPlatform(frame);
        director->setPlatform(&platform);
        return platform;
    }
    // start, then an empty scene running at the 480 x 800 design size (fixed height).
    stage::Scene* startWithScene() {
        start();
        stage::Director* director = stage::Director::getInstance();
        director->setDesignResolutionSize(480, 800, stage::ResolutionPolicy::kFixedHeight);
        stage::Scene* scene = stage::Scene::create();
        director->runWithScene(scene);
        return scene;
    }
    // Resets the director: the scene goes and the platform is detached.
    void stop() {
        stage::Director::getInstance()->reset();
        stage::AutoreleasePool::current().drain();
    }

    stage::HeadlessPlatform platform;
};

}  // namespace apptest
