#pragma once

namespace stage {

class Platform;

// The application delegate: the game derives from it and the engine calls its
// handlers. Constructing one makes it the process's application; at most one
// exists at a time.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application, or null.
    static Application* getInstance();

    // After the platform is attached: set up the director and run the first
    // scene. False stops the run loop before the first frame.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app went to the background; by default stops the director's animation.
    virtual void applicationDidEnterBackground();
    // The app came back; by default starts the director's animation again.
    virtual void applicationWillEnterForeground();

    // Attaches `platform` to the director, launches, then runs frames paced by
    // the director's animation interval on the platform's clock until the
    // director ends (or `maxFrames` frames ran, when not zero). Returns 0, or 1
    // when launching failed.
    int run(Platform& platform, unsigned long maxFrames = 0);
};

}  // namespace stage
