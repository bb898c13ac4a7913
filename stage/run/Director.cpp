/*
 * Drives the game frame by frame: each pass of mainLoop handles platform events, answers finished
 * texture loads, advances timers and actions, draws the running scene, presents it and drains the
 * autorelease pool. The sizing code fits a design resolution to the window and derives the scales
 * and viewport that both drawing and touch conversion use, so those must be recomputed whenever
 * either size or the policy changes. Ending is only flagged, and the scene is torn down on the
 * next pass. The scheduler, action manager and dispatchers belong to the engine context and are
 * fetched once, at construction.
 */
#include "run/Director.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "action/ActionManager.h"
#include "base/AllocationCounter.h"
#include "base/AutoreleasePool.h"
#include "base/EngineContext.h"
#include "base/Log.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "run/Application.h"
#include "run/KeypadDispatcher.h"
#include "run/NotificationCenter.h"
#include "run/Scheduler.h"
#include "run/StatsOverlay.h"
#include "run/TextInput.h"
#include "scene/Scene.h"

namespace stage {

namespace {
// CPU time of this thread: the frame's own work, not the time it waited.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
}  // namespace

Director* EngineContext::director() {
    if (!_director) {
        _director = new Director();
        adopt(kDirectorSlot, [] { current()._director->reset(); });
    }
    return _director;
}

Director* Director::getInstance() { return engine().director(); }

// _director is still null while this runs, so nothing reached from here may ask the context for
// the director: it would start building a second one.
Director::Director()
    : _scheduler(engine().scheduler()),
      _actionManager(engine().actionManager()),
      _touchDispatcher(engine().touchDispatcher()),
      _keypadDispatcher(engine().keypadDispatcher()) {
    // Reserved once and only cleared afterwards, which keeps the capacity, so ordinary frames
    // handle input without allocating.
    _events.reserve(64);
    _touchBatch.reserve(16);
}

void Director::setPlatform(Platform* platform) {
    // Stored before the size is set, because setFrameSize reads the safe area insets from
    // _platform.
    _platform = platform;
    if (platform) setFrameSize(platform->getFrameSize());
}

// --- sizes -------------------------------------------------------------------

void Director::setFrameSize(const Size& pixels) {
    // The old visible and safe areas depend on _frameSize and the scales, so they must be read
    // before either changes.
    const Size visibleBefore = getVisibleSize();
    const Rect safeBefore = getSafeAreaRect();
    const Size frameBefore = _frameSize;
    _frameSize = pixels;
    _safeInsets = _platform ? _platform->getSafeAreaInsets() : EdgeInsets();
    // The policy is chosen again for the new window shape before the scales are computed from it.
    if (_policyChooser && _designSize.width > 0) _policy = _policyChooser(pixels);
    updateWinSize();
    // Without a running scene the sizes are still updated, but no notification is posted.
    if (!_runningScene) return;
    const Rect safe = getSafeAreaRect();
    // A window of the same shape at another size keeps its design units; the
    // screens still need to hear of it, since pictures are picked by density.
    if (getVisibleSize() != visibleBefore || safe != safeBefore || pixels != frameBefore)
        NotificationCenter::getInstance()->postNotification(kEventFrameResized);
}

void Director::setDesignResolutionSize(float width, float height, PolicyChooser chooser) {
    _policyChooser = chooser;
    // The chooser is asked at once with the current window size, and is kept so that later resizes
    // ask it again.
    setDesignResolutionSize(width, height, chooser ? chooser(_frameSize) : _policy);
}

Rect Director::getSafeAreaRect() const {
    const Size visible = getVisibleSize();
    const Point origin = getVisibleOrigin();
    if (_scaleX <= 0 || _scaleY <= 0) return Rect(origin, visible);
    // The free part of the window in design units, clipped to the visible area
    // (insets that fall on a letterbox bar cost the field nothing).
    const Point topLeft = convertToGL(Point(_safeInsets.left, _safeInsets.top));
    // Window positions count y downwards and design positions upwards, so the bottom inset turns
    // into the lower edge here.
    const Point bottomRight =
        convertToGL(Point(_frameSize.width - _safeInsets.right, _frameSize.height - _safeInsets.bottom));
    const float left = std::max(origin.x, topLeft.x);
    const float right = std::min(origin.x + visible.width, bottomRight.x);
    const float bottom = std::max(origin.y, bottomRight.y);
    const float top = std::min(origin.y + visible.height, topLeft.y);
    // Insets that overlap would give a negative size; it is held at zero instead.
    return Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        STAGE_ASSERT(false, "setDesignResolutionSize: the size must be positive");
        return;
    }
    _designSize = Size(width, height);
    _policy = policy;
    updateWinSize();
}

void Director::updateWinSize() {
    const Size frame = _frameSize;
    const Size design = _designSize;
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0) {
        // With no usable design or window size, one design unit is one pixel. The scales stay at
        // 1, never 0, since the conversions divide by them.
        _winSize = frame;
        _scaleX = _scaleY = 1;
        TextureCache::setPixelsPerUnit(1);
        engine().setView({_winSize, _scaleX, _scaleY});
        return;
    }
    const float sx = frame.width / design.width;
    const float sy = frame.height / design.height;
    _winSize = design;
    switch (_policy) {
        case ResolutionPolicy::kExactFit:
            _scaleX = sx;
            _scaleY = sy;
            break;
        case ResolutionPolicy::kNoBorder: _scaleX = _scaleY = std::max(sx, sy); break;
        case ResolutionPolicy::kShowAll: _scaleX = _scaleY = std::min(sx, sy); break;
        case ResolutionPolicy::kFixedWidth:
            _scaleX = _scaleY = sx;
            _winSize.height = frame.height / sx;
            break;
        case ResolutionPolicy::kFixedHeight:
            _scaleX = _scaleY = sy;
            _winSize.width = frame.width / sy;
            break;
    }
    // An exact fit may stretch the axes differently, and the smaller scale decides the density, so
    // dense pictures are picked only when both axes reach the threshold.
    TextureCache::setPixelsPerUnit(std::min(_scaleX, _scaleY));
    engine().setView({_winSize, _scaleX, _scaleY});
}

Rect Director::getViewportRect() const {
    const Size pixels = getWinSizeInPixels();
    // The picture is centred in the window. Under no-border it is larger than the window on one
    // axis, so that origin is negative and the overhang is split evenly between both sides.
    return Rect((_frameSize.width - pixels.width) / 2, (_frameSize.height - pixels.height) / 2, pixels.width,
                pixels.height);
}

Size Director::getVisibleSize() const {
    if (_policy == ResolutionPolicy::kNoBorder && _designSize.width > 0) {
        // In the no-border example above, 1280 / 2 shows 640 of the field's 800 units in height,
        // and getVisibleOrigin puts the lower edge at (800 - 640) / 2 = 80.
        return Size(std::min(_winSize.width, _frameSize.width / _scaleX),
                    std::min(_winSize.height, _frameSize.height / _scaleY));
    }
    return _winSize;
}

Point Director::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return Point((_winSize.width - visible.width) / 2, (_winSize.height - visible.height) / 2);
}

// Flips y first, then removes the viewport's offset and scales down. With a viewport 96 pixels
// from the left and scale 1.6, a touch at x = 256 lands at (256 - 96) / 1.6 = 100 units. A touch
// on a bar gives a position outside the field; it is not clamped.
Point Director::convertToGL(const Point& screen) const {
    const Rect viewport = getViewportRect();
    const float yUp = _frameSize.height - screen.y;
    return Point((screen.x - viewport.origin.x) / _scaleX, (yUp - viewport.origin.y) / _scaleY);
}

// The exact reverse of convertToGL: scale and offset first, flip last. Change both together.
Point Director::convertToUI(const Point& gl) const {
    const Rect viewport = getViewportRect();
    const float yUp = gl.y * _scaleY + viewport.origin.y;
    return Point(gl.x * _scaleX + viewport.origin.x, _frameSize.height - yUp);
}

void Director::setAnimationInterval(double seconds) {
    // stepsFor divides by the interval, so zero or less is refused and the old value stays.
    if (seconds <= 0) {
        STAGE_ASSERT(false, "setAnimationInterval: the interval must be positive");
        return;
    }
    _animationInterval = seconds;
}

// --- scenes and the loop -----------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        STAGE_ASSERT(false, "runWithScene: scene is null");
        return;
    }
    if (scene == _runningScene) return;
    // The new scene is retained before the old one exits, since the old scene's exit code could
    // drop the last other reference to it.
    scene->retain();
    if (Scene* old = _runningScene) {
        // Cleared before onExit, so code run by the leaving scene finds no running scene rather
        // than itself.
        _runningScene = nullptr;
        old->onExit();
        old->cleanup();
        // Not released at once: the switch may come from a call-back of the
        // old scene's own nodes, which must survive until the frame ends.
        old->autorelease();
    }
    // Set before onEnter, so nodes that ask for the running scene while entering get the new one.
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::purgeRunningScene() {
    if (Scene* old = _runningScene) {
        _runningScene = nullptr;
        old->onExit();
        old->cleanup();
        // Released at once, unlike in runWithScene: this is called from the top of mainLoop and
        // from reset, not from a scene switch.
        old->release();
    }
}

void Director::stopAnimation() { _animating = false; }

void Director::startAnimation() {
    _animating = true;
    // Time spent stopped is not owed to the simulation.
    _stepCarry = 0;
}

// Only sets a flag, so it can be called from within a scene's own call-back; the rest of that
// frame may still run.
void Director::end() { _ended = true; }

void Director::mainLoop(float dt) {
    // Taken every frame: the overlay may be turned on by this frame's events.
    _frameCpuStart = threadCpuSeconds();
    _frameAllocationsStart = allocationCount();
    if (_ended) {
        purgeRunningScene();
        AutoreleasePool::current().drain();
        return;
    }
    // Events are polled even while the animation is stopped, since the event that brings the app
    // back arrives this way.
    handlePlatformEvents();
    if (_ended || !_animating) {
        AutoreleasePool::current().drain();
        return;
    }
    // A stall or a return from the background would otherwise jump every timer
    // and action forward at once.
    if (!(dt >= 0) || dt > kMaxTimeStep) dt = static_cast<float>(_animationInterval);
    _deltaTime = dt;
    // Before the steps, so a texture that has just finished loading can be used by this frame's
    // timers and drawing.
    if (TextureCache* textures = engine().textureCacheIfMade()) textures->processAsyncCompletions();
    float stepSeconds = dt;
    const int steps = stepsFor(dt, stepSeconds);
    // In fixed-step mode `steps` may be 0 or more than 1, but the scene is drawn once either way.
    for (int i = 0; i < steps; ++i) runStep(stepSeconds);
    drawScene();
    if (_platform) _platform->present();
    // Drained last, so objects autoreleased during events, steps or drawing, a replaced scene
    // among them, live until the frame is presented.
    AutoreleasePool::current().drain();
    ++_totalFrames;
}

void Director::setFixedStep(bool on) {
    _fixedStep = on;
    // A fraction carried over from an earlier spell of fixed stepping must not add to the new one.
    _stepCarry = 0;
}

// Returns how many steps the frame owes and sets their length. At an interval of 1/60, a frame of
// 0.04 s is 2.4 intervals: two steps run and about 0.0067 s is carried. Frames of 1/120 s give no
// step and then one, in turn.
int Director::stepsFor(float dt, float& stepSeconds) {
    // A time of zero still runs one step of zero length, and with fixed steps off the frame's own
    // time is used unchanged.
    if (!_fixedStep || dt == 0) return 1;
    const double interval = _animationInterval;
    stepSeconds = static_cast<float>(interval);
    // Frames within a tenth of the interval count as exactly one step and leave the carry alone,
    // so small timing jitter never makes a frame skip or double a step.
    if (std::fabs(dt - interval) < 0.1 * interval) return 1;
    _stepCarry += dt;
    // The slack keeps a sum of decimal fractions that is one step short by its
    // last bit from losing the step.
    const int steps = static_cast<int>(std::floor(_stepCarry / interval + 1e-6));
    // The slack above can grant a step slightly early, which would leave a tiny negative carry.
    _stepCarry = std::max(0.0, _stepCarry - steps * interval);
    return steps;
}

void Director::runStep(float dt) {
    // The observer gets the number of steps completed so far, so the first step after a reset is
    // number 0.
    if (_stepObserver) _stepObserver->beforeStep(_steps);
    _inStep = true;
    // Timers run before actions, so an action started by a timer call-back is already there when
    // the action manager updates in the same step.
    _scheduler->update(dt);
    _actionManager->update(dt);
    _inStep = false;
    ++_steps;
}

void Director::drawScene() {
    if (!_renderer || !_runningScene) return;
    _renderer->beginFrame(getViewportRect(), _winSize);
    _runningScene->visit(*_renderer, AffineTransform::identity());
    _renderer->endFrame();
    // Drawn after endFrame, in a pass of its own, so that the counters it reads are those of the
    // scene.
    if (_displayStats) drawStats();
}

void Director::drawStats() {
    // Taken before the overlay exists or draws, so it never shows itself.
    FrameStats stats;
    stats.cpuMilliseconds = (threadCpuSeconds() - _frameCpuStart) * 1e3;
    // -1 marks allocations that are not being counted, as opposed to a frame that made none.
    stats.allocations = allocationsCounted() ? allocationCount() - _frameAllocationsStart : -1;
    const RenderCounters& counters = _renderer->getLastFrameCounters();
    stats.drawCalls = counters.drawCalls;
    stats.quads = counters.quads;
    if (!_statsOverlay) _statsOverlay = new StatsOverlay();
    _statsOverlay->addFrameTime(_deltaTime);
    stats.framesPerSecond = _statsOverlay->getFramesPerSecond();
    _statsOverlay->draw(*_renderer, stats, getVisibleOrigin());
}

// --- platform events ---------------------------------------------------------

void Director::flushTouchBatch() {
    if (_touchBatch.empty()) return;
    _touchDispatcher->handleTouches(_batchPhase, _touchBatch.data(), _touchBatch.size());
    _touchBatch.clear();
}

// Touches are gathered into batches and everything else is handled singly, in order of arrival.
// Down 1, down 2, move 1, move 2, move 1 gives three batches: both downs, both moves, then the
// last move alone.
void Director::handlePlatformEvents() {
    if (!_platform) return;
    _events.clear();
    _platform->pollEvents(_events);
    for (const PlatformEvent& e : _events) {
        using Type = PlatformEvent::Type;
        bool isTouch = true;
        TouchPhase phase = TouchPhase::kBegan;
        switch (e.type) {
            case Type::kTouchDown: phase = TouchPhase::kBegan; break;
            case Type::kTouchMove: phase = TouchPhase::kMoved; break;
            case Type::kTouchUp: phase = TouchPhase::kEnded; break;
            case Type::kTouchCancel: phase = TouchPhase::kCancelled; break;
            default: isTouch = false; break;
        }
        if (isTouch) {
            // Consecutive events of one phase reach all-touches receivers as one
            // list; one finger twice in a batch would lose a step, so split there.
            const bool sameFinger = std::any_of(_touchBatch.begin(), _touchBatch.end(),
                                                [&](const TouchInput& in) { return in.id == e.touchId; });
            if (phase != _batchPhase || sameFinger) flushTouchBatch();
            _batchPhase = phase;
            // Converted on arrival with the scales in force at that moment, so touches after a
            // resize in the same poll use the new layout.
            _touchBatch.push_back(TouchInput{e.touchId, convertToGL(e.position), e.position});
            continue;
        }
        // Earlier touches are delivered before a key, resize or background event takes effect,
        // which keeps the order in which things happened.
        flushTouchBatch();
        switch (e.type) {
            case Type::kBackKey: _keypadDispatcher->dispatchBackClicked(); break;
            case Type::kText:
                if (TextInput* input = engine().getTextInput()) input->insertText(e.text);
                break;
            case Type::kResize: setFrameSize(e.size); break;
            case Type::kKeyDown: handleKey(e); break;
            case Type::kEnterBackground: enterBackground(); break;
            case Type::kEnterForeground: enterForeground(); break;
            case Type::kQuit: end(); break;
            default: break;
        }
    }
    // The last batch has no following event to push it out.
    flushTouchBatch();
}

void Director::handleKey(const PlatformEvent& e) {
    using Key = PlatformEvent::Key;
    // Editing keys go to the text input (the edit box being edited), held keys repeating.
    if (TextInput* input = engine().getTextInput()) {
        if (e.key == Key::kBackspace) {
            input->deleteBackward();
            return;
        }
        if (e.key == Key::kReturn) {
            // A held return key presses once, but its repeats are still swallowed here.
            if (!e.repeat) input->pressReturn();
            return;
        }
    }
    if (e.key == Key::kToggleStats && !e.repeat) setDisplayStats(!_displayStats);
}

void Director::enterBackground() {
    // Platforms may report the change twice; the flag lets one through, so the application's
    // handlers are called in pairs.
    if (_inBackground) return;
    _inBackground = true;
    // Fingers on the glass are gone for us once the app leaves.
    _touchDispatcher->cancelAllTouches();
    if (Application* app = Application::getInstance()) {
        // With an application present the decision to stop is its handler's; an override that does
        // not stop the director keeps the frames running.
        app->applicationDidEnterBackground();
    } else {
        stopAnimation();
    }
}

void Director::enterForeground() {
    if (!_inBackground) return;
    _inBackground = false;
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    } else {
        startAnimation();
    }
    // Graphics are restored before the notification goes out, so its receivers can already rely on
    // them.
    if (_platform) _platform->restoreGraphics();
    NotificationCenter::getInstance()->postNotification(kEventComeToForeground);
}

// --- tests -------------------------------------------------------------------

void Director::reset() {
    // The scene leaves first, while the platform, renderer, scheduler and dispatchers are still in
    // place for its exit code.
    purgeRunningScene();
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _touchDispatcher->removeAllDelegates();
    _touchDispatcher->cancelAllTouches();
    _keypadDispatcher->removeAllDelegates();
    _platform = nullptr;
    _renderer = nullptr;
    _frameSize = Size(480, 800);
    _designSize = Size(0, 0);
    _policy = ResolutionPolicy::kShowAll;
    _policyChooser = nullptr;
    _safeInsets = EdgeInsets();
    // Called after the sizes and policy are back to their defaults; with no design size it makes
    // the field 480 x 800 at scale 1 and resets the texture density too.
    updateWinSize();
    _displayStats = false;
    delete _statsOverlay;
    _statsOverlay = nullptr;
    _animationInterval = 1.0 / 60;
    _animating = true;
    _ended = false;
    _deltaTime = 0;
    _totalFrames = 0;
    _fixedStep = false;
    _stepCarry = 0;
    _steps = 0;
    _inStep = false;
    _stepObserver = nullptr;
    _inBackground = false;
    _touchBatch.clear();
    _events.clear();
    // Last, so that whatever the teardown above autoreleased is gone when this returns.
    AutoreleasePool::current().drain();
}

}  // namespace stage
