#pragma once

#include <vector>

#include "base/Geometry.h"
#include "run/Platform.h"
#include "run/TouchDispatcher.h"

namespace stage {

class ActionManager;
class AutoreleasePool;
class KeypadDispatcher;
class Platform;
class Renderer;
class Scene;
class Scheduler;
class StatsOverlay;
class TouchDispatcher;

// How the 480 x 800-style design resolution maps onto the window.
enum class ResolutionPolicy {
    kExactFit,     // stretch both axes
    kNoBorder,     // fill the window, crop the overflow
    kShowAll,      // fit inside the window, letterbox
    kFixedWidth,   // design width fills the window width; visible height follows
    kFixedHeight,  // design height fills the window height; visible width follows
};

// Told before each step of the simulation (timers and actions), with the
// number of steps run before it; a replay applies its recorded input there.
class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void beforeStep(unsigned long step) = 0;
};

// The one director: runs the scene and the frame loop, routing the platform's
// events (touches, keys, text, resize, background and foreground). It and the
// services it drives (scheduler, action manager, touch and back-key
// dispatchers) belong to the engine context and live until the process ends.
class Director {
public:
    // The engine context's director (EngineContext::director).
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    TouchDispatcher* getTouchDispatcher() const { return _touchDispatcher; }
    KeypadDispatcher* getKeypadDispatcher() const { return _keypadDispatcher; }

    // The platform backend (window, events, clock); not owned. Takes its frame
    // size. Null detaches it (frames then have no input).
    void setPlatform(Platform* platform);
    Platform* getPlatform() const { return _platform; }
    // The renderer every frame draws with, and the one render targets and
    // screenshots use; not owned. Without one, frames draw nothing.
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }

    // Window size in pixels (the platform's frame size).
    Size getFrameSize() const { return _frameSize; }
    // A new window size (at start, and whenever the window changes shape): the
    // safe-area insets are read again from the platform, the policy is chosen
    // again when a chooser is set, and the win and visible sizes follow. When
    // the visible size or the safe area changed while a scene runs,
    // kEventFrameResized is posted so that the screens lay themselves out again.
    void setFrameSize(const Size& pixels);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // Picks the policy for a window size (pixels); null: the policy stays as set.
    using PolicyChooser = ResolutionPolicy (*)(const Size& framePixels);
    // The design size with a policy chosen for every window size from now on,
    // the current one first.
    void setDesignResolutionSize(float width, float height, PolicyChooser chooser);
    PolicyChooser getPolicyChooser() const { return _policyChooser; }
    // The platform's safe-area insets, in window pixels, as last read.
    EdgeInsets getSafeAreaInsets() const { return _safeInsets; }
    // The visible area less the safe-area insets, in design units (origin
    // bottom left, as node positions are): where controls stay reachable and
    // uncovered. The visible area itself when there are no insets.
    Rect getSafeAreaRect() const;
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // Design size after the policy: with fixed width or height one axis follows
    // the window's aspect ratio. Before a design size is set, the frame size.
    Size getWinSize() const { return _winSize; }
    // The window size in pixels covered by the design area (win size times scale).
    Size getWinSizeInPixels() const { return {_winSize.width * _scaleX, _winSize.height * _scaleY}; }
    // Where the design area lies in the window, in pixels, origin bottom left
    // (letterbox bars for show-all, negative origin for no-border).
    Rect getViewportRect() const;
    Size getVisibleSize() const;
    Point getVisibleOrigin() const;
    // Pixels per design unit on each axis.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Window pixels (origin top left) to design units (origin bottom left).
    Point convertToGL(const Point& screen) const;
    Point convertToUI(const Point& gl) const;

    // Shows the frame figures (frames per second, frame CPU time, draw calls,
    // quads, allocations) in the window's bottom-left corner; off by default.
    // F3 toggles it.
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    // The overlay drawn while stats are shown (made on first show), or null.
    StatsOverlay* getStatsOverlay() const { return _statsOverlay; }
    // Seconds per frame the loop aims at (default 1/60).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }

    // Makes `scene` the running scene (retained) and enters it; the previous
    // running scene exits and is cleaned up.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene) { runWithScene(scene); }
    Scene* getRunningScene() const { return _runningScene; }

    // Stops and restarts the frame loop's work (drawing, timers, actions).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // Asks the loop to end: the running scene exits at the next frame boundary.
    void end();
    bool isEnded() const { return _ended; }

    // One frame: input from the platform, background texture loads finished,
    // scheduler, actions, draw, present, pool drain.
    // `dt` longer than a quarter second (or negative) is replaced by one frame
    // interval. While stopped, only events are handled; once ended, the running
    // scene exits and is released.
    void mainLoop(float dt);
    // The time step of the last frame after clamping.
    float getDeltaTime() const { return _deltaTime; }
    unsigned long getTotalFrames() const { return _totalFrames; }
    static constexpr float kMaxTimeStep = 0.25f;

    // With a fixed step on, timers and actions advance in steps of exactly one
    // frame interval whatever the frames' lengths: a frame runs as many steps
    // as its time (and the time left over from earlier frames) holds, none on a
    // display faster than the interval, several on a slow one. A frame within a
    // tenth of the interval of it runs one step, so a display at the
    // interval's rate never jitters between none and two; a frame of no time
    // runs one step of no time, as it does without the fixed step. Off by
    // default: each frame is one step of its own length.
    void setFixedStep(bool on);
    bool isFixedStep() const { return _fixedStep; }
    // Steps run so far (with the fixed step off, one a frame that animates).
    unsigned long getStepCount() const { return _steps; }
    // Whether a step's timers or actions are running now (false between steps,
    // where the frame's input is handled).
    bool isInStep() const { return _inStep; }
    // `observer` (not owned, may be null) hears of each step before it runs.
    void setStepObserver(StepObserver* observer) { _stepObserver = observer; }

    // Draws the running scene as the frame: hands the renderer the viewport and
    // design size, visits the scene from the identity, ends the frame, then
    // draws the stats overlay when shown. No-op without renderer or scene.
    void drawScene();

    // Drops the running scene and clears timers, actions and receivers;
    // detaches platform and renderer; restores the defaults (tests).
    void reset();

    // The notification posted after a return to the foreground, once graphics
    // are usable again.
    static constexpr const char* kEventComeToForeground = "event_come_to_foreground";
    // The notification posted when the window's shape or its safe area changed.
    static constexpr const char* kEventFrameResized = "event_frame_resized";

private:
    friend class EngineContext;
    Director();
    void updateWinSize();
    void handlePlatformEvents();
    void handleKey(const PlatformEvent& e);
    void drawStats();
    void flushTouchBatch();
    void enterBackground();
    void enterForeground();
    void purgeRunningScene();

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    TouchDispatcher* _touchDispatcher;
    KeypadDispatcher* _keypadDispatcher;
    Platform* _platform = nullptr;
    Renderer* _renderer = nullptr;
    StatsOverlay* _statsOverlay = nullptr;
    // Where the frame began, for the overlay's CPU time and allocations.
    double _frameCpuStart = 0;
    long _frameAllocationsStart = 0;
    // Reused every frame: the platform's events and one batch of touches.
    std::vector<PlatformEvent> _events;
    std::vector<TouchInput> _touchBatch;
    TouchPhase _batchPhase = TouchPhase::kBegan;
    bool _inBackground = false;
    Scene* _runningScene = nullptr;

    Size _frameSize{480, 800};
    Size _designSize{0, 0};
    Size _winSize{480, 800};
    ResolutionPolicy _policy = ResolutionPolicy::kShowAll;
    PolicyChooser _policyChooser = nullptr;
    EdgeInsets _safeInsets;
    float _scaleX = 1, _scaleY = 1;
    bool _displayStats = false;
    double _animationInterval = 1.0 / 60;
    bool _animating = true;
    bool _ended = false;
    float _deltaTime = 0;
    unsigned long _totalFrames = 0;
    bool _fixedStep = false;
    // Time carried to the next frame with the fixed step on, in seconds.
    double _stepCarry = 0;
    unsigned long _steps = 0;
    bool _inStep = false;
    StepObserver* _stepObserver = nullptr;
    // How many steps this frame runs, and how long each is.
    int stepsFor(float dt, float& stepSeconds);
    void runStep(float dt);
};

}  // namespace stage
