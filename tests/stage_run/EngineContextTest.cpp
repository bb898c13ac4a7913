/*
 * Checks that one reset call returns the engine's shared services to their starting state, and
 * that the director passes platform events on. The first test records a baseline, lets a helper
 * object put something into each service, resets while that helper is still alive, and then
 * queries the services through pointers taken beforehand. The second drives typing and a window
 * resize through a headless platform, where queued events take effect at the next step. Both tests
 * reset first, because the services are shared by the whole process and an earlier test could have
 * left state in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "action/ActionManager.h"
#include "action/MoveActions.h"
#include "base/AutoreleasePool.h"
#include "base/EngineContext.h"
#include "base/Ref.h"
#include "io/FileUtils.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/GLProgram.h"
#include "render/Image.h"
#include "render/ShaderCache.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "run/Director.h"
#include "run/KeypadDelegate.h"
#include "run/KeypadDispatcher.h"
#include "run/NotificationCenter.h"
#include "run/Scheduler.h"
#include "run/TextInput.h"
#include "scene/BMFontConfiguration.h"
#include "scene/Layer.h"
#include "scene/ParticleSystemQuad.h"
#include "scene/Scene.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

using namespace stage;

namespace {

const std::string kFixtures = TOBBLE_TEST_FIXTURES;

// Counted by reference, so its owner must release it. The selectors registered below point at its
// methods.
class Observer : public Ref {
public:
    void onEvent(Ref*) { ++heard; }
    void tick(float) {}
    int heard = 0;
};

// Everything the reset must undo, made through the services' ordinary calls.
struct Leftovers {
    // The platform is attached before the design size is set and the scene is run, and the closing
    // step gives the engine one frame with everything in place.
    explicit Leftovers(HeadlessPlatform& platform) {
        Director* director = Director::getInstance();
        director->setPlatform(&platform);
        director->setDesignResolutionSize(480, 800, ResolutionPolicy::kFixedWidth);
        director->setDisplayStats(true);
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        director->runWithScene(scene);

        // A node outside the scene keeps a timer and an action.
        loose = Node::create();
        // This extra reference keeps the node alive through the reset, so the test can still ask
        // the action manager about it by pointer afterwards.
        loose->retain();
        loose->schedule(schedule_selector(Observer::tick), 0.5f);
        loose->runAction(MoveBy::create(1, Point(10, 0)));
        observer = new Observer();
        NotificationCenter::getInstance()->addObserver(observer, callfuncO_selector(Observer::onEvent), "ping");
        engine().keypadDispatcher()->addDelegate(&keypad);

        Image pixel;
        pixel.initWithColor(2, 2, 255, 0, 0, 255);
        // The cache hands back the texture, which the sprite frame below is then cut from, so this
        // call has to come first.
        Texture2D* texture =
            TextureCache::getInstance()->addTexture(Texture2D::createWithImage(std::move(pixel)), "red");
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 1, 1)),
                                                        "red-frame");
        ShaderCache::getInstance()->addProgram(
            GLProgram::createWithSources(ShaderCache::builtinVertexSource(kShaderPositionColor),
                                         ShaderCache::builtinFragmentSource(kShaderPositionColor)),
            "mine");
        BMFontConfiguration::cached(kFixtures + "/nodes/tiny.fnt");
        ParticleSystemQuad::create(kFixtures + "/nodes/burst.plist");
        FileUtils::getInstance()->setSearchPaths({"extra"});
        FileUtils::getInstance()->setResourceRoot(kFixtures);
        platform.step(1);
    }
    // Balances the retain on the node and the `new` of the observer. The keypad delegate is a
    // plain member and dies with this object, so the dispatcher must have dropped its address by
    // then.
    ~Leftovers() {
        loose->release();
        observer->release();
    }
    Node* loose = nullptr;
    Observer* observer = nullptr;
    KeypadDelegate keypad;
};

TEST(EngineContextTest, ResetPutsEveryServiceBackAtItsStartAndKeepsTheServices) {
    EngineContext& context = engine();
    context.reset();
    // Taken after the reset, so objects left by earlier tests don't inflate the baseline compared
    // at the end.
    const long liveAtStart = Ref::getLiveCount();
    const std::string rootAtStart = FileUtils::getInstance()->getResourceRoot();
    Director* director = Director::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    Scheduler* scheduler = director->getScheduler();

    // Deliberately unlike the 480 x 800 starting size: at fixed width the scale is 720 / 480 =
    // 1.5, giving a window height of 1280 / 1.5, about 853. A size that survived the reset would
    // therefore show up below.
    HeadlessPlatform platform(Size(720, 1280));
    {
        Leftovers left(platform);
        // These preconditions keep the later checks from passing merely because nothing had been
        // set up.
        ASSERT_NE(director->getRunningScene(), nullptr);
        ASSERT_GT(scheduler->getTimerCount(), 0u);
        ASSERT_GT(textures->getTextureCount(), 0u);
        ASSERT_GT(BMFontConfiguration::cacheSize(), 0u);

        // Runs while the helper still holds its node and observer, so the services must let go of
        // targets that are themselves still alive.
        context.reset();

        EXPECT_EQ(director->getRunningScene(), nullptr);
        EXPECT_EQ(director->getPlatform(), nullptr);
        EXPECT_EQ(director->getFrameSize(), Size(480, 800));
        EXPECT_EQ(director->getWinSize(), Size(480, 800));
        EXPECT_EQ(context.view().winSize, Size(480, 800));
        EXPECT_FALSE(director->isDisplayStats());
        EXPECT_EQ(director->getStatsOverlay(), nullptr);
        EXPECT_EQ(scheduler->getTimerCount(), 0u);
        EXPECT_EQ(scheduler->getUpdateCount(), 0u);
        EXPECT_EQ(director->getActionManager()->getNumberOfRunningActionsInTarget(left.loose), 0u);
        EXPECT_FALSE(NotificationCenter::getInstance()->isObserving(left.observer, "ping"));
        EXPECT_FALSE(engine().keypadDispatcher()->hasDelegate(&left.keypad));
        EXPECT_EQ(textures->getTextureCount(), 0u);
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
        EXPECT_EQ(ShaderCache::getInstance()->getProgramCount(), size_t(kBuiltinShaderCount)) << "only the built-ins";
        EXPECT_EQ(BMFontConfiguration::cacheSize(), 0u);
        EXPECT_TRUE(FileUtils::getInstance()->getSearchPaths().empty());
        EXPECT_EQ(FileUtils::getInstance()->getResourceRoot(), rootAtStart);
        // The services stay the same objects, so pointers kept to them stay good.
        EXPECT_EQ(Director::getInstance(), director);
        EXPECT_EQ(TextureCache::getInstance(), textures);
        EXPECT_EQ(director->getScheduler(), scheduler);
    }
    // Compared only after the block has closed, since the helper's own two references would
    // otherwise count as survivors.
    EXPECT_EQ(Ref::getLiveCount(), liveAtStart) << "engine objects outlived the reset";
}

class RecordingInput : public TextInput {
public:
    void insertText(const std::string& utf8) override { calls.push_back("text " + utf8); }
    void deleteBackward() override { calls.push_back("back"); }
    void pressReturn() override { calls.push_back("return"); }
    std::vector<std::string> calls;
};

// Input events and resizes are queued on the platform, so each group needs a step before its
// effects can be checked.
TEST(EngineContextTest, TheDirectorRoutesTypingToTheTextInputAndResizesOnTheWindowsWord) {
    engine().reset();
    Director* director = Director::getInstance();
    HeadlessPlatform platform(Size(480, 800));
    director->setPlatform(&platform);
    director->setDesignResolutionSize(480, 800, ResolutionPolicy::kFixedWidth);

    RecordingInput input;
    engine().setTextInput(&input);
    platform.typeText("hé");
    platform.pressKey(PlatformEvent::Key::kBackspace);
    platform.pressKey(PlatformEvent::Key::kBackspace, true);  // held: repeats
    platform.pressKey(PlatformEvent::Key::kReturn);
    platform.pressKey(PlatformEvent::Key::kReturn, true);  // held: once per press
    platform.step(1);
    // Five events give four calls: the two-character text arrives whole in one call, the held
    // backspace repeats, and the held return is dropped.
    EXPECT_EQ(input.calls, (std::vector<std::string>{"text hé", "back", "back", "return"}));
    engine().setTextInput(nullptr);
    platform.typeText("x");
    platform.step(1);
    EXPECT_EQ(input.calls.size(), 4u) << "nobody has the keyboard";

    // A resize reaches the director at the next frame; new layers take the new size.
    platform.resize(Size(720, 1440));
    EXPECT_EQ(director->getFrameSize(), Size(480, 800));
    platform.step(1);
    EXPECT_EQ(director->getFrameSize(), Size(720, 1440));
    // Fixed width keeps 480 units across: the scale is 720 / 480 = 1.5, so the height becomes 1440
    // / 1.5 = 960.
    EXPECT_EQ(director->getWinSize(), Size(480, 960));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(480, 960));
    // Detaches the director from the platform, a local that is destroyed when the test returns.
    engine().reset();
}

}  // namespace
