#pragma once

#include <string>

#include "run/Application.h"

namespace stage {
class Renderer;
}

// The gallery's app: the framework's services as the game starts them (the
// layer stack, input, effects, fog, shaders), plus the animation catalogue,
// then the menu or one example.
class GalleryApp : public stage::Application {
public:
    // `renderer` (not owned, may be null) draws the frames; `example` is the
    // example to open at once (empty: the menu).
    GalleryApp(stage::Renderer* renderer, std::string example);

    bool applicationDidFinishLaunching() override;

private:
    stage::Renderer* renderer;
    std::string example;
};
