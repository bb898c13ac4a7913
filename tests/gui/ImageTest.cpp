/*
 * Drives the image widget, its scaled sprite, the progress bar and a label on a picture, using
 * small generated PNGs and a hand-stepped action manager instead of a running main loop. The base
 * fixture resets the director, points file lookup at the assets and the generated folder, opens an
 * autorelease pool and enters a root node. Tests hang widgets under that root, step time, then
 * compare sizes, actions and ownership with worked numbers. The shader fixture adds three programs
 * to the shared cache on top of this. Director, file lookup and caches are process-wide, so what a
 * test changes there must be undone before the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "GUI/CScaleSprite.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUI/ProgressBar.h"
#include "ScreenUtils.h"
#include "action/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "io/FileUtils.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/GLProgram.h"
#include "render/Image.h"
#include "render/ShaderCache.h"
#include "render/TextureCache.h"
#include "run/Director.h"
#include "run/TouchDispatcher.h"
#include "scene/ProgressTimer.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
#include "support/EngineGuard.h"

namespace {

// Pictures written once per process into a scratch folder searched before the
// assets: <tmp>/480_800/<name>, solid colour, the given size in pixels.
const std::string& pictureFolder() {
    // The lambda runs on the first call alone and the static keeps its result, so later tests get
    // the same path without writing the pictures again.
    static const std::string folder = [] {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal. If it fails and returns null, the pictures go under /tmp/
        // directly.
        char pattern[] = "/tmp/gui_image_XXXXXX";
        const char* made = mkdtemp(pattern);
        std::string root = made ? std::string(made) + "/" : std::string("/tmp/");
        stage::FileUtils::getInstance()->createDirectory(root + "480_800");
        struct Picture {
            const char* name;
            int width, height;
        };
        // The four widths differ, so a width check also tells which picture was loaded: 50 means
        // pic.png, 30 means other.png.
        const Picture pictures[] = {
            {"pic.png", 50, 40}, {"other.png", 30, 20}, {"bar.png", 100, 10}, {"bg.png", 120, 20}};
        for (const Picture& p : pictures) {
            stage::Image image;
            image.initWithColor(p.width, p.height, 200, 100, 50, 255);
            image.saveToPNG(root + "480_800/" + p.name);
        }
        return root;
    }();
    return folder;
}

class ImageWidgetTest : public ::testing::Test {
protected:
    // Order matters: the reset comes first so that the later settings land on a fresh director,
    // and the pool must be open before Node::create() hands out an autoreleased root.
    void SetUp() override {
        stage::Director::getInstance()->reset();
        stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_ASSET_DIR);
        stage::FileUtils::getInstance()->setSearchPaths({pictureFolder()});
        pool = std::make_unique<stage::AutoreleasePool>();
        root = stage::Node::create();
        root->onEnter();  // actions run only on running nodes
    }
    // The root leaves the running state while the pool still holds it; after pool.reset() the
    // plain root pointer must not be used. Clearing the search paths keeps the generated pictures
    // out of later suites' lookups.
    void TearDown() override {
        root->onExit();
        stage::Director::getInstance()->reset();
        pool.reset();
        stage::FileUtils::getInstance()->setSearchPaths({});
    }

    // An autoreleased image of `name`, a running child of the root.
    Image* makeImage(const char* name = "pic.png") {
        Image* image = Image::create(name);
        root->addChild(image);
        return image;
    }
    // Feeds the time to the action manager in frames of 1/60 s. A remainder above half a frame is
    // passed on as a shorter last step, a smaller one is dropped, so float residue adds no extra
    // tick. For 0.11 s that is six full frames and one of about 0.01 s; for 0.1 s it is six frames
    // and nothing more.
    static void advance(float seconds, float step = 1.0f / 60) {
        stage::ActionManager* actions = stage::Director::getInstance()->getActionManager();
        for (; seconds > step * 0.5f; seconds -= step) actions->update(seconds < step ? seconds : step);
    }
    // Gives the touch the same place twice, the second time with y mirrored over the 800 high
    // window: (175, 280) goes with (175, 520).
    static stage::Touch* touchAt(float x, float y) {
        stage::Touch* touch = stage::Touch::create(1);
        touch->begin(stage::Point(x, y), stage::Point(x, 800 - y));
        return touch;
    }

    // Holds the autoreleased objects until TearDown, so tests can keep plain pointers to them
    // without retaining.
    std::unique_ptr<stage::AutoreleasePool> pool;
    // Not retained here; valid from SetUp until the pool is released.
    stage::Node* root = nullptr;
};

TEST_F(ImageWidgetTest, ScaleSpriteLoadsThroughTheBucketFolder) {
    CScaleSprite* sprite = CScaleSprite::create("pic.png", false);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->getWidth(), 50);
    EXPECT_FLOAT_EQ(sprite->getHeight(), 40);
    // The texture is cached under the full path, so finding the sprite's own texture by that key
    // proves that the bare name was resolved to the file in the 480_800 folder.
    const std::string full = stage::FileUtils::getInstance()->fullPathForFilename("480_800/pic.png");
    EXPECT_EQ(full, pictureFolder() + "480_800/pic.png");
    EXPECT_EQ(stage::TextureCache::getInstance()->textureForKey(full), sprite->getTexture());

    // A frame is taken by its name as it stands.
    stage::SpriteFrame* frame = stage::SpriteFrame::createWithTexture(sprite->getTexture(), stage::Rect(0, 0, 10, 12));
    // The frame covers 10 x 12 of the 50 x 40 texture, so the sizes below can come only from the
    // frame and not from the whole picture. The frame cache is shared, hence the removal at the
    // end.
    stage::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "pic_frame");
    CScaleSprite* framed = CScaleSprite::create("pic_frame", true);
    ASSERT_NE(framed, nullptr);
    EXPECT_FLOAT_EQ(framed->getWidth(), 10);
    EXPECT_FLOAT_EQ(framed->getHeight(), 12);
    stage::SpriteFrameCache::getInstance()->removeSpriteFrameByName("pic_frame");
}

TEST_F(ImageWidgetTest, MissingPictureIsReportedAndGivesNull) {
    stage::HeadlessPlatform platform;
    stage::Director::getInstance()->setPlatform(&platform);
    struct Case {
        const char* name;
        bool fromFrame;
        const char* message;
    };
    // A null name is reported like an empty one: the message ends right after the question mark.
    const Case cases[] = {
        {"nope.png", false, "Thong bao: khong co anh?nope.png"},
        {"no_frame", true, "Thong bao: khong co anh?no_frame"},
        {nullptr, false, "Thong bao: khong co anh?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Declared inside the loop so that each case has its own count: one failed creation, one
        // assertion.
        apptest::ExpectAssertions missing(1);
        EXPECT_EQ(CScaleSprite::create(c.name, c.fromFrame), nullptr);
        EXPECT_EQ(platform.getLastMessage(), c.message);
    }

    // An image of a missing picture exists without one and answers safely.
    apptest::ExpectAssertions missing(1);
    Image* image = makeImage("nope.png");
    EXPECT_EQ(image->getSprite(), nullptr);
    EXPECT_FLOAT_EQ(image->getWidth(), 0);
    // With a width of 0 there is nothing to divide the target by, so the scale has to stay at 1.
    image->setWidth(100);
    EXPECT_FLOAT_EQ(image->getScaleX(), 1);
    EXPECT_FALSE(image->containsTouchLocation(touchAt(0, 0)));
    EXPECT_FALSE(image->getVisible());
    image->addEffTint();
    image->addEffFadeOut(0.1f, 0, [](stage::Node*) {});
    image->setEnable(false);
    EXPECT_FALSE(image->isEnable());
}

TEST_F(ImageWidgetTest, SizesFollowRestScaleAndNodeScale) {
    // Two scales are kept apart here. getWidth() is picture size times rest scale, and setWidth()
    // sets the node scale to target / getWidth(). getRealWidth() is picture size times node scale
    // and leaves the rest scale out. With rest scale 0.5 and target 100: width 50 x 0.5 = 25, node
    // scale 100 / 25 = 4, real width 50 x 4 = 200.
    struct Case {
        float root;
        float target;
        float width, scaleX, realWidth;
    };
    // Picture 50 x 40.
    const Case cases[] = {
        {1.0f, 100, 50, 2, 100},
        {0.5f, 100, 25, 4, 200},
        {2.0f, 50, 100, 0.5f, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        Image* image = makeImage();
        image->setScaleRoot(c.root);
        image->setWidth(c.target);
        EXPECT_FLOAT_EQ(image->getWidth(), c.width);
        EXPECT_FLOAT_EQ(image->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(image->getRealWidth(), c.realWidth);
        // Height follows the same rule from 40 pixels: rest scale 2 and target 50 give height 80,
        // node scale 0.625 and real height 25.
        image->setHeight(c.target);
        EXPECT_FLOAT_EQ(image->getHeight(), 40 * c.root);
        EXPECT_FLOAT_EQ(image->getScaleY(), c.target / (40 * c.root));
        EXPECT_FLOAT_EQ(image->getRealHeight(), 40 * c.target / (40 * c.root));
    }
}

TEST_F(ImageWidgetTest, HitTestIncludesTheEdges) {
    Image* image = makeImage();  // picture 50 x 40, centred on the node's origin
    image->setPos(200, 300);
    EXPECT_EQ(image->rect(), stage::Rect(-25, -20, 50, 40));
    struct Case {
        float scale;
        stage::Point anchor;
        float x, y;
        bool inside;
    };
    // With the node at (200, 300) and a centred picture the hit area is x 175 to 225 and y 280 to
    // 320, borders included. Scale 2 widens x to 150 to 250, so 249 hits and 251 misses. Anchor
    // (0, 0) puts the picture's lower left corner on the node, giving x 200 to 250 and y 300 to
    // 340.
    const Case cases[] = {
        {1, {0.5f, 0.5f}, 200, 300, true},     {1, {0.5f, 0.5f}, 175, 280, true},     {1, {0.5f, 0.5f}, 225, 320, true},
        {1, {0.5f, 0.5f}, 174.9f, 300, false}, {1, {0.5f, 0.5f}, 200, 320.1f, false}, {2, {0.5f, 0.5f}, 249, 300, true},
        {2, {0.5f, 0.5f}, 251, 300, false},    {1, {0, 0}, 200, 300, true},           {1, {0, 0}, 250, 340, true},
        {1, {0, 0}, 199, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.x << "," << c.y);
        // The same image serves all cases, so scale and anchor are both set every time and nothing
        // carries over from the case before.
        image->setScale(c.scale);
        image->setAnchorPointImage(c.anchor);
        EXPECT_EQ(image->containsTouchLocation(touchAt(c.x, c.y)), c.inside);
    }
    // A null touch counts as outside.
    EXPECT_FALSE(image->containsTouchLocation(nullptr));
}

TEST_F(ImageWidgetTest, NodeEffectsEndWhereTheyShould) {
    struct Case {
        const char* name;
        float root;
        // Takes either a member function of Image or a lambda, since std::function calls both with
        // the image as argument; the lambda is needed where the effect has parameters of its own.
        std::function<void(Image*)> run;
        float duration;
        float scale, rotation;
        stage::Point position;
        float startScale;  // the scale effects first go to the rest scale
                           // (rotation starts at 30: only the sweep resets it)
    };
    // End scales are factor times rest scale: 0.9 x 0.5 = 0.45 for smaller, 1.15 x 0.5 = 0.575 for
    // larger, and the rest scale itself for the bubble. These start from 3, so a factor applied to
    // the current scale would show up as 2.7 or 3.45. Sweep and move must leave the scale alone,
    // so they start and end at 2.
    const Case cases[] = {
        {"smaller", 1, &Image::addEffectScaleSmaler, 0.1f, 0.9f, 30, {}, 3},
        {"smaller at rest 0.5", 0.5f, &Image::addEffectScaleSmaler, 0.1f, 0.45f, 30, {}, 3},
        {"larger", 1, &Image::addEffectScaleLager, 0.1f, 1.15f, 30, {}, 3},
        {"larger at rest 0.5", 0.5f, &Image::addEffectScaleLager, 0.1f, 0.575f, 30, {}, 3},
        {"bubble", 1, &Image::addEffectBubble, 0.2f, 1, 30, {}, 3},
        {"bubble at rest 0.5", 0.5f, &Image::addEffectBubble, 0.2f, 0.5f, 30, {}, 3},
        {"sweep", 1, &Image::addEffectSweep, 1.4f, 2, 0, {}, 2},
        {"move", 1, [](Image* i) { i->addMoveEffect(30, -40); }, 0.2f, 2, 30, {30, -40}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* image = makeImage();
        image->setScaleRoot(c.root);
        image->setScale(c.startScale);
        image->setRotation(30);
        c.run(image);
        advance(c.duration);
        EXPECT_NEAR(image->getScaleX(), c.scale, 1e-4);
        EXPECT_NEAR(image->getScaleY(), c.scale, 1e-4);
        EXPECT_NEAR(image->getRotation(), c.rotation, 1e-3);
        EXPECT_NEAR(image->getPositionX(), c.position.x, 1e-3);
        EXPECT_NEAR(image->getPositionY(), c.position.y, 1e-3);
        // A finished effect may leave nothing behind; a leftover action would still run when the
        // next effect starts.
        EXPECT_EQ(image->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ImageWidgetTest, BubblePeaksAtRestTimesFactorAndRestartsFromRest) {
    Image* image = makeImage();
    image->setScaleRoot(0.5f);
    image->addEffectBubble();
    // Half of the bubble's 0.2 s, the moment of the peak: 0.5 x 1.17 = 0.585.
    advance(0.1f);
    EXPECT_NEAR(image->getScaleX(), 0.5f * 1.17f, 1e-4);
    // Repeated taps never accumulate scale.
    for (int tap = 0; tap < 5; ++tap) {
        // Each tap lands 0.05 s after the one before, while the bubble is still growing. If a new
        // bubble started from the current scale, five taps would compound; the 0.2 s after the
        // loop lets the last one finish at 0.5.
        image->addEffectBubble();
        advance(0.05f);
    }
    advance(0.2f);
    EXPECT_NEAR(image->getScaleX(), 0.5f, 1e-4);

    // The sweep goes -12, 0, +12, 0; the larger press does not stop it.
    image->addEffectSweep();
    // The sweep reaches -12 degrees after 0.3 s and +12 after 1.0 s, then needs 0.4 s more to come
    // back to 0. The larger press is added at the 1.0 s mark, so the last step finishes both.
    advance(0.3f);
    EXPECT_NEAR(image->getRotation(), -12, 1e-3);
    advance(0.7f);
    EXPECT_NEAR(image->getRotation(), 12, 1e-3);
    image->addEffectScaleLager();
    EXPECT_EQ(image->getNumberOfRunningActions(), 2u);
    advance(0.4f);
    EXPECT_NEAR(image->getRotation(), 0, 1e-3);
    EXPECT_NEAR(image->getScaleX(), 0.5f * 1.15f, 1e-4);

    // The smaller press stops what runs.
    image->addEffectSweep();
    image->addEffectScaleSmaler();
    // One action is left, the press itself; had the sweep survived as it does under the larger
    // press, there would be two.
    EXPECT_EQ(image->getNumberOfRunningActions(), 1u);
}

TEST_F(ImageWidgetTest, PictureEffectsLoopUntilStopped) {
    Image* image = makeImage();
    CScaleSprite* picture = image->getSprite();

    // Starts from red so that the reset to white by addEffTint() is visible.
    picture->setColor(stage::Color3B::kRed);
    image->addEffTint();
    EXPECT_EQ(picture->getColor(), stage::Color3B::kWhite);
    // The pulse runs on the picture, not on the node: down to 0.95 in the first 0.75 s, up to 1.1
    // in the next.
    advance(0.75f);
    EXPECT_NEAR(picture->getScaleX(), 0.95f, 1e-4);
    advance(0.75f);
    EXPECT_NEAR(picture->getScaleX(), 1.1f, 1e-4);
    // Ten more periods of 1.5 s show that the loop does not end by itself. removeEffTint() then
    // has to put the scale back to 1, since stopping alone would leave it wherever the pulse was.
    advance(10 * 1.5f);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 1u);
    image->removeEffTint();
    EXPECT_EQ(picture->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1);

    image->setScaleRoot(2);  // the bob is half of getHeight(): 40 x 2 / 2
    image->addEffArrowVertical();
    // One bob is 0.35 s up and 0.35 s down. The seven further halves are an odd number, so the
    // picture ends at the top again, at 40.
    advance(0.35f);
    EXPECT_NEAR(picture->getPositionY(), 40, 1e-3);
    EXPECT_NEAR(picture->getPositionX(), 0, 1e-3);
    advance(0.35f);
    EXPECT_NEAR(picture->getPositionY(), 0, 1e-3);
    advance(0.35f * 7);
    EXPECT_NEAR(picture->getPositionY(), 40, 1e-3);
    EXPECT_EQ(picture->getNumberOfRunningActions(), 1u);

    // The count stays at 1 because the fade takes the place of the endless bob instead of joining
    // it.
    image->addEffFadeIn(0.5f, [](stage::Node*) {});
    EXPECT_EQ(picture->getNumberOfRunningActions(), 1u);
}

// Target for the callback overload that takes an object and a selector. It records how often it
// was called and with which node.
struct FadeListener : stage::Ref {
    void done(stage::Node* node) {
        ++calls;
        last = node;
    }
    int calls = 0;
    stage::Node* last = nullptr;
};

TEST_F(ImageWidgetTest, FadeOutWaitsFadesThenCallsBackWithThePicture) {
    Image* image = makeImage();
    CScaleSprite* picture = image->getSprite();
    image->addEffArrowVertical();  // stopped by the fade
    int calls = 0;
    stage::Node* last = nullptr;
    // Fade time comes first, delay second: 0.25 s of waiting plus 0.5 s of fading. At 0.2 s the
    // opacity is still 255, at 0.5 s the fade is half done, and by 0.8 s it is over. The captured
    // locals must outlive the action, which ends within this test.
    image->addEffFadeOut(0.5f, 0.25f, [&](stage::Node* node) {
        ++calls;
        last = node;
    });
    EXPECT_EQ(picture->getNumberOfRunningActions(), 1u);
    advance(0.2f);
    EXPECT_EQ(picture->getOpacity(), 255);
    advance(0.3f);
    EXPECT_GT(picture->getOpacity(), 0);
    EXPECT_LT(picture->getOpacity(), 255);
    EXPECT_EQ(calls, 0);
    advance(0.3f);
    EXPECT_EQ(picture->getOpacity(), 0);
    EXPECT_EQ(calls, 1);
    // The callback receives the picture, not the image that owns it, so a handler wanting the
    // widget has to go through the parent.
    EXPECT_EQ(last, picture);

    // Made with new, so the test owns this reference; it is given up only after the callback has
    // run.
    auto* listener = new FadeListener();
    image->addEffFadeOut(0.1f, 0, listener, callfuncN_selector(FadeListener::done));
    advance(0.2f);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(listener->last, picture);
    listener->release();
}

// Adds the gray, normal and lighter programs that the image looks up by key when its look changes.
class ShaderSwitchTest : public ImageWidgetTest {
protected:
    void SetUp() override {
        // The base setup comes first because it sets the resource root under which the shader
        // files are found.
        ImageWidgetTest::SetUp();
        registerShaders();
    }
    void TearDown() override {
        // The cache is shared by the process, so the three keys are removed to keep later tests
        // from finding these programs.
        for (const char* key : {Image::kShaderGray, Image::kShaderNormal, Image::kShaderLighter}) {
            stage::ShaderCache::getInstance()->removeProgram(key);
        }
        ImageWidgetTest::TearDown();
    }
    // Static and repeatable, because the test calls it a second time to replace the programs. The
    // ASSERT macros need a void function and on failure leave only this helper, not its caller.
    static void registerShaders() {
        stage::ShaderCache* cache = stage::ShaderCache::getInstance();
        // All three programs use the same vertex shader and differ in the fragment shader alone.
        ASSERT_NE(cache->loadProgram(Image::kShaderGray, "shaders/shaderGray.vsh", "shaders/shaderGray.fsh"), nullptr);
        ASSERT_NE(cache->loadProgram(Image::kShaderNormal, "shaders/shaderGray.vsh", "shaders/shaderNormal.fsh"),
                  nullptr);
        ASSERT_NE(cache->loadProgram(Image::kShaderLighter, "shaders/shaderGray.vsh", "shaders/shaderLighter.fsh"),
                  nullptr);
    }
    // Asks the cache each time, so a comparison sees the program registered now and not one
    // remembered from before a reload.
    static stage::GLProgram* program(const char* key) { return stage::ShaderCache::getInstance()->getProgram(key); }
};

TEST_F(ShaderSwitchTest, LooksSwitchByKey) {
    Image* image = makeImage();
    CScaleSprite* picture = image->getSprite();
    struct Step {
        const char* name;
        std::function<void(Image*)> run;
        const char* key;
        bool enabled;
    };
    // The steps run in order on one image, so each starts from the state the last one left.
    // setLighter() changes the program but not the enabled flag: switching it off on a disabled
    // image shows the normal look while isEnable() stays false.
    const Step steps[] = {
        {"disable", &Image::setDisable, Image::kShaderGray, false},
        {"lighter off while disabled", [](Image* i) { i->setLighter(false); }, Image::kShaderNormal, false},
        {"lighter on", [](Image* i) { i->setLighter(true); }, Image::kShaderLighter, false},
        {"enable", [](Image* i) { i->setEnable(true); }, Image::kShaderNormal, true},
        {"enable false", [](Image* i) { i->setEnable(false); }, Image::kShaderGray, false},
        {"lighter on while enabled",
         [](Image* i) {
             i->setEnable(true);
             i->setLighter(true);
         },
         Image::kShaderLighter, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.run(image);
        EXPECT_EQ(picture->getShaderProgram(), program(s.key));
        EXPECT_EQ(image->isEnable(), s.enabled);
    }

    // The shell rebuilds the programs after a return to the foreground: the
    // next switch takes the new ones.
    stage::GLProgram* oldGray = program(Image::kShaderGray);
    // Keeps the replaced program alive, so the new one cannot be given the same address and the
    // inequality below means something.
    oldGray->retain();
    registerShaders();
    EXPECT_NE(program(Image::kShaderGray), oldGray);
    // The picture keeps the program it was given; only another switch makes it look the key up
    // again.
    image->setDisable();
    EXPECT_EQ(picture->getShaderProgram(), program(Image::kShaderGray));
    oldGray->release();

    // Without the key the picture falls back to the built-in program.
    stage::ShaderCache::getInstance()->removeProgram(Image::kShaderNormal);
    // A missing program does not block the switch: the flag still becomes true.
    image->setEnable(true);
    EXPECT_EQ(picture->getShaderProgram(),
              stage::ShaderCache::getInstance()->getBuiltinProgram(stage::BuiltinShader::kPositionTextureColor));
    EXPECT_TRUE(image->isEnable());
}

TEST_F(ImageWidgetTest, SetImageDropsChildrenSetOnlyImageKeepsThem) {
    Image* image = makeImage();
    stage::Node* icon = stage::Node::create();
    image->addChild(icon);
    CScaleSprite* first = image->getSprite();

    // Only the sprite is exchanged, so the count of 2 is the icon plus the new picture.
    image->setOnlyImage("other.png");
    ASSERT_NE(image->getSprite(), nullptr);
    EXPECT_NE(image->getSprite(), first);
    EXPECT_FLOAT_EQ(image->getWidth(), 30);
    EXPECT_EQ(icon->getParent(), image);
    EXPECT_EQ(image->getChildrenCount(), 2u);

    // Here the icon goes as well and the new picture is the single child. The icon can still be
    // asked for its parent because the pool holds it.
    image->setImage("pic.png");
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_EQ(image->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(image->getWidth(), 50);
    EXPECT_EQ(image->getSprite()->getParent(), image);
}

TEST_F(ImageWidgetTest, VisibilityNeedsNodeAndPicture) {
    Image* image = makeImage();
    EXPECT_TRUE(image->getVisible());
    // getVisible() asks both node and picture, so hiding the picture alone is enough to make it
    // false.
    image->getSprite()->setVisible(false);
    EXPECT_FALSE(image->getVisible());
    // setVisible() writes to both, so it also brings back a picture that was hidden directly.
    image->setVisible(true);
    EXPECT_TRUE(image->getVisible());
    image->setVisible(false);
    EXPECT_FALSE(image->isVisible());
    EXPECT_FALSE(image->getSprite()->isVisible());
}

TEST_F(ImageWidgetTest, ClearAndDestructionLeaveTheParentConsistent) {
    // Without a parent clear() does nothing.
    Image* loose = Image::create("pic.png");
    loose->clear();
    EXPECT_EQ(loose->getChildrenCount(), 1u);
    EXPECT_NE(loose->getSprite(), nullptr);

    // With a parent: picture stopped, children gone, out of the parent.
    Image* image = makeImage();
    // clear() takes the image out of its parent; this extra reference guarantees that the checks
    // after it still have an object to ask. The release() below pairs with it.
    image->retain();
    image->addEffTint();
    CScaleSprite* picture = image->getSprite();
    image->clear();
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(image->getParent(), nullptr);
    EXPECT_EQ(image->getChildrenCount(), 0u);
    EXPECT_EQ(image->getSprite(), nullptr);
    EXPECT_FALSE(image->isRunning());
    (void)picture;
    image->release();

    // A button deletes the image it made with new; the parent forgets it.
    auto* owned = new Image(root, "pic.png", 10, 20);
    EXPECT_EQ(owned->getParent(), root);
    EXPECT_EQ(owned->getPosition(), stage::Point(10, 20));
    owned->registerTouch();
    stage::TouchDispatcher* dispatcher = stage::Director::getInstance()->getTouchDispatcher();
    EXPECT_TRUE(dispatcher->isRegistered(owned));
    const void* address = owned;
    delete owned;
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_FALSE(dispatcher->isRegistered(static_cast<const stage::TouchDelegate*>(address)));
}

TEST_F(ImageWidgetTest, RegisterTouchEntersOnceAndSwallows) {
    auto* image = new Image("pic.png", false);  // not in the running tree
    {
        // Allows no assertion at all: a second registerTouch() on an image already running and
        // registered has to pass quietly.
        apptest::ExpectAssertions none(0);
        image->registerTouch();
        image->registerTouch();
    }
    // No parent ever entered this image, so registering is what set it running.
    EXPECT_TRUE(image->isRunning());
    stage::TouchDispatcher* dispatcher = stage::Director::getInstance()->getTouchDispatcher();
    EXPECT_TRUE(dispatcher->isRegistered(image));
    image->removeTouch();
    EXPECT_FALSE(dispatcher->isRegistered(image));
    image->registerTouch();
    // Without a parent nobody else calls onExit(), so the test ends the running state itself
    // before giving up its reference.
    image->onExit();
    image->release();  // unregisters on the way out
    EXPECT_FALSE(dispatcher->isRegistered(static_cast<const stage::TouchDelegate*>(image)));
}

TEST_F(ImageWidgetTest, ProgressBarPlacesBarOverBackground) {
    struct Case {
        const char* name;
        ProgressBar* bar;
        float width;
        stage::Point barPosition;
    };
    // Background 120 x 20, bar 100 x 10.
    const Case cases[] = {
        {"ratio x", ProgressBar::create("bar.png", "bg.png", 0.5f), 120, {60, 0}},
        {"ratio x and y", ProgressBar::create("bar.png", "bg.png", -0.5f, 0.25f), 120, {-60, 5}},
        {"no background", ProgressBar::create("bar.png", "", 0.5f), 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->addChild(c.bar);
        EXPECT_EQ(c.bar->getZOrder(), -1);
        EXPECT_FLOAT_EQ(c.bar->getWidth(), c.width);
        stage::ProgressTimer* timer = c.bar->getImgBar();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->getParent(), c.bar);
        EXPECT_EQ(timer->getPosition(), c.barPosition);
        EXPECT_FLOAT_EQ(timer->getScale(), ScreenUtils::imageScale());
        EXPECT_EQ(timer->getType(), stage::ProgressTimer::Type::kBar);
        // Midpoint (0, 0.5) and change rate (1, 0) make the bar grow from its left edge to the
        // right at full height.
        EXPECT_EQ(timer->getMidpoint(), stage::Point(0, 0.5f));
        EXPECT_EQ(timer->getBarChangeRate(), stage::Point(1, 0));
        EXPECT_FLOAT_EQ(c.bar->getPercent(), 0);
    }
    // The background is the picture and comes first.
    ProgressBar* bar = cases[0].bar;
    // Children of equal order are drawn first to last, so the background has to stand in front of
    // the bar in this list to appear beneath it.
    EXPECT_EQ(bar->getChildren().front(), bar->getSprite());
}

TEST_F(ImageWidgetTest, ProgressBarPercentage) {
    ProgressBar* bar = ProgressBar::create("bar.png", "bg.png", 0);
    struct Case {
        float set, got;
    };
    // Values are clamped to 0 to 100, so 150 reads back as 100 and -5 as 0; the widget and its
    // timer must agree afterwards.
    const Case cases[] = {{40, 40}, {0, 0}, {100, 100}, {150, 100}, {-5, 0}, {12.5f, 12.5f}};
    for (const Case& c : cases) {
        bar->setPercent(c.set);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.got) << c.set;
        EXPECT_FLOAT_EQ(bar->getImgBar()->getPercentage(), c.got);
    }
    // The bar outlives a picture change that drops every child.
    bar->setImage("bg.png");
    bar->setPercent(30);
    EXPECT_FLOAT_EQ(bar->getPercent(), 30);

    apptest::ExpectAssertions missing(1);
    ProgressBar* noBar = ProgressBar::create("missing_bar.png", "bg.png", 0);
    EXPECT_EQ(noBar->getImgBar(), nullptr);
    // With no bar there is nowhere to store the value: the call is ignored and the percentage
    // stays 0.
    noBar->setPercent(50);
    EXPECT_FLOAT_EQ(noBar->getPercent(), 0);
    ProgressBar plain;
    EXPECT_EQ(plain.getImgBar(), nullptr);
    EXPECT_EQ(plain.getSprite(), nullptr);
}

TEST_F(ImageWidgetTest, LabelGoesOnThePicture) {
    Image* image = makeImage();
    LabelBM* label = LabelBM::create("Hi", kFontNormal80);
    ASSERT_NE(label, nullptr);
    // The label becomes a child of the picture, not of the node, so it follows effects that move
    // or scale the picture.
    image->addLabel(label);
    EXPECT_EQ(label->getParent(), image->getSprite());
    image->setImgContentSize(stage::Point(70, 80));
    EXPECT_FLOAT_EQ(image->getWidth(), 70);
    // Opacity, colour and flip are passed on to the picture, which is why each is read back from
    // the sprite.
    image->setOpacity(100);
    EXPECT_EQ(image->getSprite()->getOpacity(), 100);
    image->setColor(stage::Color3B::kBlue);
    EXPECT_EQ(image->getSprite()->getColor(), stage::Color3B::kBlue);
    image->setFlipX(true);
    EXPECT_TRUE(image->getSprite()->isFlipX());
}

}  // namespace
