#pragma once

#include "base/Geometry.h"
#include "run/Application.h"
#include "run/Director.h"

namespace stage {
class Renderer;
}

// The app's delegate: what the engine runs at launch, on going to the
// background and on coming back. Main thread only.
class AppDelegate : public stage::Application {
public:
    // The design resolution every screen is laid out in.
    static constexpr float kDesignWidth = 480;
    static constexpr float kDesignHeight = 800;

    // `renderer` draws the frames and the screenshot (not owned, may be null:
    // then nothing is drawn, as on the headless backend); it must outlive the run.
    explicit AppDelegate(stage::Renderer* renderer = nullptr) : renderer(renderer) {}

    // Makes `game`, attaches the renderer, sets the design resolution (policy
    // from the window size), empty search paths, no statistics, 60 frames a
    // second, then runs MainScene::scene (which starts the services and the
    // first screen). Needs the platform attached to the director. True, or
    // false (the run stops) when the main scene cannot be made.
    bool applicationDidFinishLaunching() override;
    // Stops the director's animation; then the game's background step and one log line.
    void applicationDidEnterBackground() override;
    // Starts the director's animation; then the game's foreground step and one log line.
    void applicationWillEnterForeground() override;
    // Ends the director.
    void terminateApplication();

    // A window (pixels) at least as wide as high shows the whole design area
    // centred at the window's height, with bars; a portrait window taller than
    // the design's shape fits the design width, the others the design height,
    // so the whole design area is always visible. The director asks again at
    // every new window size.
    static stage::ResolutionPolicy policyForWindow(const stage::Size& window);

private:
    stage::Renderer* renderer;
};
