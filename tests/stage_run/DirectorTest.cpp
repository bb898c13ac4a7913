/*
 * Drives the director through frames without a real window and checks what it passes on: sizes and
 * coordinates, time steps, input, scene changes and application events. A HeadlessPlatform stands
 * in for the device; its events are queued and take effect when step() or an application's run()
 * makes frames. Small probe classes log the calls they receive, so that order and number can be
 * compared as whole lists. The director is a singleton shared by the tests, so the fixture resets
 * it around each one, and stack-allocated probes are unscheduled before they go out of scope.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "render/Renderer.h"
#include "run/Application.h"
#include "run/Director.h"
#include "run/KeypadDelegate.h"
#include "run/KeypadDispatcher.h"
#include "run/NotificationCenter.h"
#include "run/Scheduler.h"
#include "run/TouchDispatcher.h"
#include "scene/Scene.h"
#include "support/EngineGuard.h"
#include "support/GLTestContext.h"

using namespace stage;

namespace {

// Resets the shared director on both sides of a test, so that no test depends on the settings,
// scene or frame count of the one before, nor leaves its own to other suites.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { director->reset(); }
    void TearDown() override { director->reset(); }
    Director* director = Director::getInstance();
};

// One row of the policy table: the frame in pixels and the policy go in, the rest is expected.
// Sizes and origin are in design units, the viewport in frame pixels, and one scale serves both
// axes.
struct PolicyCase {
    Size frame;
    ResolutionPolicy policy;
    Size win;
    Size visible;
    Point origin;
    float scale;
    Rect viewport;
};

TEST_F(DirectorTest, ResolutionPolicies) {
    // The design is 480 x 800 throughout. In the 960 x 1280 frame the axes would scale by 2 and
    // 1.6. Show-all takes the smaller: 480 * 1.6 = 768 pixels wide, leaving bars of (960 - 768) /
    // 2 = 96. No-border takes the larger: 800 * 2 = 1600 pixels high, 160 cut off at either end,
    // so 1280 / 2 = 640 units stay visible from 160 / 2 = 80 up.
    const PolicyCase cases[] = {
        // The game's two choices: fit height for 480 x 800, fit width for 720 x 1280.
        {{480, 800}, ResolutionPolicy::kFixedHeight, {480, 800}, {480, 800}, {0, 0}, 1, {0, 0, 480, 800}},
        {{720, 1280}, ResolutionPolicy::kFixedWidth, {480, 853.333f}, {480, 853.333f}, {0, 0}, 1.5f, {0, 0, 720, 1280}},
        {{1200, 1600}, ResolutionPolicy::kFixedHeight, {600, 800}, {600, 800}, {0, 0}, 2, {0, 0, 1200, 1600}},
        {{960, 1280}, ResolutionPolicy::kShowAll, {480, 800}, {480, 800}, {0, 0}, 1.6f, {96, 0, 768, 1280}},
        {{960, 1280}, ResolutionPolicy::kNoBorder, {480, 800}, {480, 640}, {0, 80}, 2, {0, -160, 960, 1600}},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " policy "
                                        << static_cast<int>(c.policy));
        // The director is not reset between rows, so this also checks that nothing of the former
        // policy lingers.
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(480, 800, c.policy);
        EXPECT_NEAR(director->getWinSize().width, c.win.width, 1e-3);
        EXPECT_NEAR(director->getWinSize().height, c.win.height, 1e-3);
        EXPECT_NEAR(director->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(director->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_TRUE(director->getVisibleOrigin().fuzzyEquals(c.origin, 1e-3f));
        EXPECT_FLOAT_EQ(director->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(director->getScaleY(), c.scale);
        const Rect vp = director->getViewportRect();
        EXPECT_TRUE(vp.origin.fuzzyEquals(c.viewport.origin, 1e-3f));
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 1e-3);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 1e-3);
    }
    director->setFrameSize({300, 200});
    // Exact fit is kept out of the table because its axes scale apart: 300 / 480 = 0.625 and 200 /
    // 800 = 0.25.
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kExactFit);
    EXPECT_FLOAT_EQ(director->getScaleX(), 300.0f / 480);
    EXPECT_FLOAT_EQ(director->getScaleY(), 200.0f / 800);
}

TEST_F(DirectorTest, WinSizeIsFrameSizeUntilDesignIsSet) {
    HeadlessPlatform platform({720, 1280});
    director->setPlatform(&platform);
    EXPECT_EQ(director->getWinSize(), Size(720, 1280));
    {
        // The block confines the expected assertion to this one call. A design side of zero is
        // refused and the size from before stays in force.
        apptest::ExpectAssertions refused(1);
        director->setDesignResolutionSize(0, 800, ResolutionPolicy::kFixedWidth);
    }
    EXPECT_EQ(director->getWinSize(), Size(720, 1280));
}

TEST_F(DirectorTest, ConvertToGLFlipsAndScales) {
    director->setFrameSize({720, 1280});
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kFixedWidth);
    // Touch coordinates start at the top left with y downwards, GL ones at the bottom left with y
    // upwards. The top left corner therefore maps to the full height of 1280 / 1.5 = 853.333, and
    // (360, 320) to 360 / 1.5 = 240 and (1280 - 320) / 1.5 = 640.
    EXPECT_TRUE(director->convertToGL({0, 0}).fuzzyEquals({0, 853.333f}, 1e-3f));
    EXPECT_TRUE(director->convertToGL({720, 1280}).fuzzyEquals({480, 0}, 1e-3f));
    EXPECT_TRUE(director->convertToGL({360, 320}).fuzzyEquals({240, 640}, 1e-3f));
    // Letterboxed: the bars lie outside the design area.
    director->setFrameSize({960, 1280});
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kShowAll);
    // The left bar is 96 pixels wide, so this pixel is the lower left corner of the design area,
    // not of the frame.
    EXPECT_TRUE(director->convertToGL({96, 1280}).fuzzyEquals({0, 0}, 1e-3f));
    // There and back must give the same point, which holds only if both directions use the same
    // bar offset and scale.
    const Point ui = director->convertToUI({100, 200});
    EXPECT_TRUE(director->convertToGL(ui).fuzzyEquals({100, 200}, 1e-3f));
}

// Counts the posts of the resize notification.
class ResizeProbe : public Ref {
public:
    void onResized(Ref*) { ++posts; }
    int posts = 0;
};

// Compares the frame's shape with 480 : 800 by cross-multiplying, so a height of zero needs no
// special care. For 390 x 844, 312000 < 405120 picks fixed width; for 1024 x 1536, 819200 against
// 737280 picks fixed height, as does an equal shape.
ResolutionPolicy tallOrWide(const Size& frame) {
    return frame.width * 800 < frame.height * 480 ? ResolutionPolicy::kFixedWidth : ResolutionPolicy::kFixedHeight;
}

TEST_F(DirectorTest, ANewFrameSizeRefitsAndTellsTheScreensOnlyOfAChange) {
    HeadlessPlatform platform({390, 844});
    director->setPlatform(&platform);
    // Passing a function rather than a policy lets the director choose anew whenever the frame
    // changes.
    director->setDesignResolutionSize(480, 800, &tallOrWide);
    EXPECT_EQ(director->getResolutionPolicy(), ResolutionPolicy::kFixedWidth);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ResizeProbe probe;
    NotificationCenter::getInstance()->addObserver(&probe, callfuncO_selector(ResizeProbe::onResized),
                                                   Director::kEventFrameResized);

    director->setFrameSize({1024, 768 * 2});  // wider than the design's shape: the policy is chosen again
    EXPECT_EQ(director->getResolutionPolicy(), ResolutionPolicy::kFixedHeight);
    // The height now sets the scale: 1536 / 800 = 1.92, and 1024 / 1.92 = 533.333.
    EXPECT_NEAR(director->getVisibleSize().width, 533.333f, 1e-3);
    EXPECT_EQ(probe.posts, 1);
    director->setFrameSize({1024, 768 * 2});  // nothing changed
    EXPECT_EQ(probe.posts, 1);
    platform.setSafeAreaInsets({30, 0, 0, 0});  // only the safe area changes
    // The frame size is the same as before, yet the changed insets make this call count as a
    // change and post again.
    director->setFrameSize({1024, 768 * 2});
    EXPECT_EQ(probe.posts, 2);
    // The probe lives on the stack, so it must leave the notification centre before the test
    // returns.
    NotificationCenter::getInstance()->removeAllObservers(&probe);
}

TEST_F(DirectorTest, TheSafeAreaIsTheVisibleAreaLessTheInsetsInDesignUnits) {
    // Frame and insets are in frame pixels; the expected rectangle is in design units.
    struct Case {
        Size frame;
        EdgeInsets insets;
        ResolutionPolicy policy;
        Rect safe;
    };
    // Insets are listed with the top first and the bottom third. In the second row the scale is
    // 780 / 480 = 1.625, so the safe area starts at 68 / 1.625 = 41.846 and is (1688 - 94 - 68) /
    // 1.625 = 939.077 high. In the third it is 390 / 800 = 0.4875; the side bars of 305 pixels
    // swallow the insets of 47, and the bottom takes 21 / 0.4875 = 43.077.
    const Case cases[] = {
        {{480, 800}, {}, ResolutionPolicy::kFixedHeight, {0, 0, 480, 800}},
        // 390 x 844 at twice the density: a notch and a home indicator.
        {{780, 1688}, {94, 0, 68, 0}, ResolutionPolicy::kFixedWidth, {0, 41.846f, 480, 939.077f}},
        // Letterboxed: insets over the bars cost the field nothing; the rest is clipped.
        {{844, 390}, {0, 47, 21, 47}, ResolutionPolicy::kShowAll, {0, 43.077f, 480, 756.923f}},
    };
    HeadlessPlatform platform;
    director->setPlatform(&platform);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        platform.setSafeAreaInsets(c.insets);
        director->setFrameSize(c.frame);
        director->setDesignResolutionSize(480, 800, c.policy);
        const Rect safe = director->getSafeAreaRect();
        EXPECT_TRUE(safe.origin.fuzzyEquals(c.safe.origin, 1e-2f)) << safe.origin.x << ", " << safe.origin.y;
        EXPECT_NEAR(safe.size.width, c.safe.size.width, 1e-2);
        EXPECT_NEAR(safe.size.height, c.safe.size.height, 1e-2);
    }
}

// Records the time steps the scheduler hands out.
class StepProbe : public Ref {
public:
    void update(float dt) override { steps.push_back(dt); }
    std::vector<float> steps;
};

TEST_F(DirectorTest, LongTimeStepIsReplacedByOneFrameInterval) {
    StepProbe probe;
    director->getScheduler()->scheduleUpdate(&probe, 0, false);
    director->setAnimationInterval(1.0 / 30);
    // The limit is inclusive: 0.25 passes through, while 0.26, 5 and the negative step are each
    // replaced by the interval of 1/30.
    for (float dt : {0.02f, 0.25f, 0.26f, 5.0f, -1.0f}) director->mainLoop(dt);
    const float frame = 1.0f / 30;
    EXPECT_EQ(probe.steps, (std::vector<float>{0.02f, 0.25f, frame, frame, frame}));
    // The director reports the replaced step, not the -1 it was given last.
    EXPECT_FLOAT_EQ(director->getDeltaTime(), frame);
    EXPECT_EQ(director->getTotalFrames(), 5u);
    // The scheduler outlives this stack object and would otherwise keep it as a target.
    director->getScheduler()->unscheduleAllForTarget(&probe);
}

// With the fixed step, frames of any length make steps of exactly the
// interval: none on a fast display, two on a slow one, one on a display at
// the interval's rate however it jitters; a frame of no time is one step of
// no time, a stall one step; the observer hears of each step with its number.
TEST_F(DirectorTest, TheFixedStepTurnsFramesOfAnyLengthIntoWholeSteps) {
    const float step = 1.0f / 60;
    // The jitter row adds up to 0.0494 s, less than three steps of 1/60, and its first frame is
    // shorter than one step; merely accumulating time would come out a step short. Slower and
    // faster displays do accumulate: twelve frames at 144 Hz are 12/144 s, the same as 5/60, hence
    // five steps.
    const struct {
        const char* what;
        std::vector<float> frames;
        std::vector<float> steps;
    } cases[] = {
        {"the first frame", {0}, {0}},
        {"60 Hz with jitter", {0.0158f, 0.0175f, 0.0161f}, {step, step, step}},
        {"120 Hz", {1.0f / 120, 1.0f / 120, 1.0f / 120, 1.0f / 120}, {step, step}},
        {"30 Hz", {1.0f / 30, 1.0f / 30}, {step, step, step, step}},
        {"a stall", {3.0f}, {step}},
        {"144 Hz", std::vector<float>(12, 1.0f / 144), std::vector<float>(5, step)},
    };
    for (const auto& c : cases) {
        // Clears the step count and the time carried over from the case before, so that numbering
        // starts at 0 again.
        director->reset();
        director->setFixedStep(true);
        StepProbe probe;
        director->getScheduler()->scheduleUpdate(&probe, 0, false);
        // Collects the number announced before each step, to be compared with its index below.
        struct Numbers : StepObserver {
            std::vector<unsigned long> seen;
            void beforeStep(unsigned long n) override { seen.push_back(n); }
        } numbers;
        director->setStepObserver(&numbers);
        for (float dt : c.frames) director->mainLoop(dt);
        // An exact comparison: each step must be the interval itself, not a value near it.
        EXPECT_EQ(probe.steps, c.steps) << c.what;
        EXPECT_EQ(director->getStepCount(), c.steps.size()) << c.what;
        ASSERT_EQ(numbers.seen.size(), c.steps.size()) << c.what;
        for (size_t i = 0; i < numbers.seen.size(); ++i) EXPECT_EQ(numbers.seen[i], i) << c.what;
        // Frames are counted by calls of mainLoop(), whether they made no step, one or two.
        EXPECT_EQ(director->getTotalFrames(), c.frames.size()) << c.what;
        director->getScheduler()->unscheduleAllForTarget(&probe);
    }
}

TEST_F(DirectorTest, StopAnimationHaltsTimersAndDrawingButNotInput) {
    HeadlessPlatform platform;
    StepProbe probe;
    director->getScheduler()->scheduleUpdate(&probe, 0, false);
    director->stopAnimation();
    // Frames still run while stopped, but they neither update the probe nor present a picture.
    platform.step(3);
    EXPECT_TRUE(probe.steps.empty());
    EXPECT_EQ(platform.getPresentCount(), 0);
    // The request is queued here and taken up by the next step().
    platform.quit();  // still polled while stopped
    platform.step(1);
    EXPECT_TRUE(director->isEnded());
    director->startAnimation();
    // Starting the animation again does not revive a director that has ended: step() returns 0 and
    // no timer runs.
    EXPECT_EQ(platform.step(2), 0);
    EXPECT_TRUE(probe.steps.empty());
    director->getScheduler()->unscheduleAllForTarget(&probe);
}

// Logs each stage of a frame it can see: touch, update, draw.
class FrameProbe : public Ref, public TouchDelegate {
public:
    void update(float) override { log.push_back("update"); }
    void onTouchesBegan(const TouchList&) override { log.push_back("touch"); }
    std::vector<std::string> log;
};

// A node that logs when the frame draws it, and the viewport it is drawn into.
class DrawProbe : public Node {
public:
    // The node is autoreleased, so it must be added to a parent before the pool drains. The log
    // belongs to the caller and has to outlive the node's drawing.
    static DrawProbe* create(std::vector<std::string>* log) {
        auto* node = new DrawProbe();
        node->log = log;
        node->init();
        node->autorelease();
        return node;
    }
    void draw(Renderer& renderer, const AffineTransform&) override {
        log->push_back("draw");
        // Noted during the draw, when the renderer holds the viewport the director set for this
        // frame.
        viewport = renderer.getViewport();
    }
    std::vector<std::string>* log = nullptr;
    Rect viewport;
};

TEST_F(DirectorTest, FrameRunsInputThenTimersThenDraw) {
    ASSERT_TRUE(test::GLTestContext::ensure()) << test::GLTestContext::lastError();
    HeadlessPlatform platform(Size(600, 800));
    FrameProbe probe;
    director->getScheduler()->scheduleUpdate(&probe, 0, false);
    director->getTouchDispatcher()->addStandardDelegate(&probe, 0);
    Scene* scene = Scene::create();
    // Shares the probe's log, so that touch, update and draw appear in a single order.
    DrawProbe* drawn = DrawProbe::create(&probe.log);
    scene->addChild(drawn);
    director->runWithScene(scene);
    platform.step(1);  // no renderer yet: nothing drawn
    Renderer renderer;
    director->setRenderer(&renderer);
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kShowAll);
    // The touch is queued and reaches the delegate inside the next frame, ahead of that frame's
    // update.
    platform.touchDown(0, 10, 10);
    platform.step(1);
    // The first "update" is from the frame without a renderer. That frame is still presented,
    // which makes the present count 2.
    EXPECT_EQ(probe.log, (std::vector<std::string>{"update", "touch", "update", "draw"}));
    EXPECT_EQ(platform.getPresentCount(), 2);
    // The director hands the renderer its letterboxed viewport.
    EXPECT_EQ(drawn->viewport, Rect(60, 0, 480, 800));
    director->getScheduler()->unscheduleAllForTarget(&probe);
    // The renderer is a local, so the director must let go of it before it is destroyed.
    director->setRenderer(nullptr);
}

// A scene that reports its enter and exit.
class TracingScene : public Scene {
public:
    static TracingScene* create(std::vector<std::string>* log) {
        auto* s = new TracingScene();
        s->log = log;
        s->init();
        s->autorelease();
        return s;
    }
    // Writes to the log even here, so the log must outlive the scene and not just its time on
    // screen.
    ~TracingScene() override { log->push_back("deleted"); }
    // Logs after the base has entered and, on exit, before the base leaves, so both entries fall
    // while the base is in its entered state.
    void onEnter() override {
        Scene::onEnter();
        log->push_back("enter");
    }
    void onExit() override {
        log->push_back("exit");
        Scene::onExit();
    }
    std::vector<std::string>* log = nullptr;
};

TEST_F(DirectorTest, RunWithSceneAndEnd) {
    HeadlessPlatform platform;
    director->setPlatform(&platform);
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kFixedHeight);
    // Declared ahead of the scenes that write to them; both scenes are deleted by the end of the
    // test, while the logs still exist.
    std::vector<std::string> first, second;
    director->runWithScene(TracingScene::create(&first));
    EXPECT_EQ(director->getRunningScene()->getContentSize(), Size(480, 800));
    EXPECT_TRUE(director->getRunningScene()->isRunning());
    platform.step(1);
    // The switch happens within the call: the old scene's exit is in the log before another frame
    // runs.
    director->replaceScene(TracingScene::create(&second));
    // The old scene survives until the frame's pool drain.
    EXPECT_EQ(first, (std::vector<std::string>{"enter", "exit"}));
    platform.step(1);
    EXPECT_EQ(first.back(), "deleted");
    director->end();
    // end() leaves the running scene untouched; its exit has to wait for the next pass through
    // mainLoop().
    EXPECT_EQ(second, (std::vector<std::string>{"enter"}));
    // step() makes no further frames once the director has ended, so the loop is called by hand
    // below.
    EXPECT_EQ(platform.step(5), 0);
    // The director lets go of the scene at the next frame boundary.
    director->mainLoop(0);
    EXPECT_EQ(second, (std::vector<std::string>{"enter", "exit", "deleted"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
}

// Records the delegate calls and the foreground notification.
class TestApp : public Ref, public Application {
public:
    bool applicationDidFinishLaunching() override {
        log.push_back("launch");
        // Registers from within the launch call, and the destructor removes the observer again,
        // since the centre outlives the application object.
        NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(TestApp::comeBack),
                                                       Director::kEventComeToForeground);
        return launchResult;
    }
    void applicationDidEnterBackground() override {
        // Logged before the base class acts, here and on coming back, so the list shows the
        // callback first and its effects after it.
        log.push_back("background");
        Application::applicationDidEnterBackground();
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        Application::applicationWillEnterForeground();
    }
    // Records whether the animation was already running when the notification came; observers may
    // count on that, and the other spelling would make the list comparison fail.
    void comeBack(Ref*) { log.push_back(Director::getInstance()->isAnimating() ? "notified" : "notified-stopped"); }
    ~TestApp() override { NotificationCenter::getInstance()->removeAllObservers(this); }

    std::vector<std::string> log;
    bool launchResult = true;
};

TEST_F(DirectorTest, BackgroundAndForegroundReachTheApplication) {
    TestApp app;
    HeadlessPlatform platform;
    ASSERT_EQ(app.run(platform, 1), 0);
    // Scheduled after the launch frame, so it counts just the frames that follow.
    StepProbe probe;
    director->getScheduler()->scheduleUpdate(&probe, 0, false);
    platform.enterBackground();
    platform.enterBackground();  // twice: once is enough
    platform.step(3);
    EXPECT_FALSE(director->isAnimating());
    EXPECT_TRUE(probe.steps.empty());
    platform.enterForeground();
    platform.step(1);
    // Going to the background twice reached the application once, and "notified" shows that the
    // animation resumed before the notification was posted.
    EXPECT_EQ(app.log, (std::vector<std::string>{"launch", "background", "foreground", "notified"}));
    EXPECT_EQ(platform.getRestoreCount(), 1);
    // The three steps made in the background are not caught up on; the one frame after the return
    // gives one update.
    EXPECT_EQ(probe.steps.size(), 1u);
    director->getScheduler()->unscheduleAllForTarget(&probe);
}

TEST_F(DirectorTest, RunLoopPacesFramesOnThePlatformClock) {
    TestApp app;
    HeadlessPlatform platform;
    StepProbe probe;
    director->getScheduler()->scheduleUpdate(&probe, 0, false);
    // A quarter is exact in binary, so the steps and the clock can be compared without tolerance.
    // It is also the longest step that is not replaced.
    director->setAnimationInterval(0.25);
    EXPECT_EQ(app.run(platform, 4), 0);
    // The first frame has no previous one; then exactly one interval each.
    EXPECT_EQ(probe.steps, (std::vector<float>{0, 0.25f, 0.25f, 0.25f}));
    // The clock advances by the interval for the last frame too: 4 * 0.25 = 1.0, although the
    // steps add up to 0.75.
    EXPECT_DOUBLE_EQ(platform.now(), 1.0);
    director->getScheduler()->unscheduleAllForTarget(&probe);
}

TEST_F(DirectorTest, LaunchFailureStopsBeforeTheFirstFrame) {
    TestApp app;
    app.launchResult = false;
    HeadlessPlatform platform;
    // No frame limit is given, so run() has to return by itself when the launch fails; 1 tells
    // this apart from the 0 of a normal end.
    EXPECT_EQ(app.run(platform), 1);
    EXPECT_EQ(director->getTotalFrames(), 0u);
}

// Counts back presses and can run a callback from inside the dispatch, which lets a test change
// the delegate list while it is being walked.
class BackProbe : public KeypadDelegate {
public:
    void keyBackClicked() override {
        ++count;
        if (onBack) onBack();
    }
    int count = 0;
    std::function<void()> onBack;
};

TEST_F(DirectorTest, BackKeyReachesEveryKeypadDelegateSafely) {
    HeadlessPlatform platform;
    KeypadDispatcher* keys = director->getKeypadDispatcher();
    BackProbe a, b, c;
    keys->addDelegate(&a);
    keys->addDelegate(&b);
    // Adding a delegate that is already listed has no effect, as the count of 1 after the first
    // press shows.
    keys->addDelegate(&a);  // once only
    // `a` removes `b` (not called this time) and adds `c` (first called next time).
    a.onBack = [&] {
        keys->removeDelegate(&b);
        keys->addDelegate(&c);
        a.onBack = nullptr;
    };
    // The key press is queued and dispatched by the next step().
    platform.pressBack();
    platform.step(1);
    EXPECT_EQ(a.count, 1);
    // `b` was still listed when the dispatch began, but was removed before its turn; a removed
    // delegate, which may already be destroyed, must not be called.
    EXPECT_EQ(b.count, 0);
    // A delegate added during a dispatch waits for the next press, so a callback that adds
    // delegates cannot prolong the current round.
    EXPECT_EQ(c.count, 0);
    platform.pressBack();
    platform.step(1);
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(c.count, 1);
    EXPECT_FALSE(keys->hasDelegate(&b));
}

}  // namespace
