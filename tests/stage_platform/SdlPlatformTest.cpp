/*
 * Feeds made-up SDL events through SDL's own queue and compares what the platform's pollEvents
 * reports with the engine events expected. The fixture's tests share one platform and window, so
 * each starts by emptying the queue, and a test that resizes the window or leaves a touch down has
 * to undo it. One test replaces the direct poll with the director's main loop, to follow events on
 * to the keypad, the pause and resume, and the quit. The last two tests call static helpers and
 * need no window.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/AutoreleasePool.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/GLContext.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "run/Director.h"
#include "run/KeypadDelegate.h"
#include "run/KeypadDispatcher.h"
#include "run/NotificationCenter.h"
#include "scene/Scene.h"
#include "support/GLTestContext.h"

namespace stage::test {
namespace {

using Type = PlatformEvent::Type;

// One hidden offscreen window for the whole executable.
class SdlPlatformTest : public ::testing::Test {
protected:
    // The result of init is kept in `ready` and asserted in SetUp, so a window that can't open
    // fails each test with SDL's error instead of crashing on first use.
    static void SetUpTestSuite() {
        // Comes before init because SDL chooses its video driver when the video subsystem starts.
        GLTestContext::pinDrivers();
        platform = new SdlPlatform();
        SdlWindowOptions options;
        options.hidden = true;
        options.fitToScreen = false;
        options.vsync = false;
        ready = platform->init(options);
    }
    static void TearDownTestSuite() {
        delete platform;
        platform = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(ready) << SDL_GetError();
        // A flush only drops what is already queued, so pending events are pumped into the queue
        // first.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        events.clear();
    }

    // SDL copies the event into its queue, so a local one will do. A failed assertion here returns
    // from this helper only, not from the test.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Motion and button events are separate members of a union, hence the two branches. The
    // motion's button mask stays zero, so a drag must be recognised from the press pushed before
    // it.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    // SDL gives finger positions as fractions of the window, so 0.5, 0.25 in a 480 x 800 window
    // means 240, 200. The default device only has to differ from SDL_MOUSE_TOUCHID.
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    void key(SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        push(e);
    }
    // Returns the fixture's own vector, so a reference kept from one poll shows the results of the
    // next.
    const std::vector<PlatformEvent>& poll() {
        events.clear();
        platform->pollEvents(events);
        return events;
    }

    static SdlPlatform* platform;
    static bool ready;
    std::vector<PlatformEvent> events;
};

SdlPlatform* SdlPlatformTest::platform = nullptr;
bool SdlPlatformTest::ready = false;

TEST_F(SdlPlatformTest, WindowIsPortraitWithAContext) {
    Size frame = platform->getFrameSize();
    // The options set no size, so this is the default one.
    EXPECT_EQ(frame, Size(480, 800));
    EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
}

// Ten events go in and six come out, all in a single poll, which also checks that mouse and finger
// events keep their order relative to each other.
TEST_F(SdlPlatformTest, MouseAndFingersAreOneStreamCountedOnce) {
    mouse(SDL_MOUSEMOTION, 5, 5);                              // no button: not a touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);                        // touch 0
    finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);                   // touch 1
    mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID);       // mouse made up from a finger: dropped
    finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);  // finger made up from the mouse: dropped
    mouse(SDL_MOUSEMOTION, 12, 22);
    finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 42, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONUP, 12, 22);
    finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f);  // after its release: nothing
    const auto& got = poll();
    struct Expected {
        Type type;
        int id;
        Point position;
    };
    const Expected expected[] = {
        {Type::kTouchDown, 0, Point(10, 20)}, {Type::kTouchDown, 1, Point(240, 200)},
        {Type::kTouchMove, 0, Point(12, 22)}, {Type::kTouchMove, 1, Point(240, 400)},
        {Type::kTouchUp, 1, Point(240, 400)}, {Type::kTouchUp, 0, Point(12, 22)},
    };
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].type, expected[i].type);
        EXPECT_EQ(got[i].touchId, expected[i].id);
        EXPECT_TRUE(got[i].position.fuzzyEquals(expected[i].position, 0.01f));
    }
    EXPECT_EQ(platform->getActiveTouchCount(), 0u);
    // Ids are reused once free.
    finger(SDL_FINGERDOWN, 5, 0, 0);
    // Ids 0 and 1 are both free here, and 0 is expected although 1 was released first.
    ASSERT_EQ(poll().size(), 1u);
    EXPECT_EQ(events[0].touchId, 0);
    // Lifts the finger again so that the shared platform carries no active touch into the next
    // test.
    finger(SDL_FINGERUP, 5, 0, 0);
    poll();
}

TEST_F(SdlPlatformTest, KeysWindowAndQuit) {
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, 1);  // auto-repeat is not a second press
    key(SDLK_AC_BACK);
    key(SDLK_a);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_HIDDEN);  // already in the background
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // Escape and the Android back key both count as back, and the letter gives nothing. Closing
    // the window and SDL_QUIT each report a quit, hence two at the end.
    const Type expected[] = {Type::kBackKey,         Type::kBackKey, Type::kEnterBackground,
                             Type::kEnterForeground, Type::kQuit,    Type::kQuit};
    const auto& got = poll();
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].type, expected[i]) << i;
}

TEST_F(SdlPlatformTest, ANewWindowSizeIsOneResizeWithTheNewFrame) {
    SDL_Window* window = platform->getWindow();
    // SDL queues the window events for this call itself, so nothing is pushed by hand.
    SDL_SetWindowSize(window, 600, 500);
    const auto& got = poll();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, Type::kResize);
    EXPECT_EQ(got[0].size, Size(600, 500));
    // The same size again (SDL may say so twice) is no news.
    SDL_Event same{};
    same.type = SDL_WINDOWEVENT;
    same.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    same.window.windowID = SDL_GetWindowID(window);
    // Its data1 and data2 are zero, so the event brings no new size with it.
    push(same);
    EXPECT_TRUE(poll().empty());
    // Puts the shared window back to the size other tests rely on, and polls so that the resize
    // isn't left waiting.
    SDL_SetWindowSize(window, 480, 800);
    ASSERT_EQ(poll().size(), 1u);
}

TEST_F(SdlPlatformTest, TypingBecomesTextAndKeyEvents) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // UTF-8 for an h and an accented e: three bytes that must arrive unsplit.
    std::strcpy(typed.text.text, "h\xC3\xA9");
    push(typed);
    key(SDLK_BACKSPACE);
    key(SDLK_BACKSPACE, 1);  // held: repeats, marked
    key(SDLK_RETURN);
    key(SDLK_KP_ENTER);
    key(SDLK_F3);
    key(SDLK_b);  // nothing the engine acts on
    using Key = PlatformEvent::Key;
    // A held backspace is passed on with its repeat flag, whereas a repeated Escape is dropped.
    // Both Enter keys map to kReturn.
    const struct {
        Type type;
        Key key;
        bool repeat;
    } expected[] = {
        {Type::kText, Key::kNone, false},        {Type::kKeyDown, Key::kBackspace, false},
        {Type::kKeyDown, Key::kBackspace, true}, {Type::kKeyDown, Key::kReturn, false},
        {Type::kKeyDown, Key::kReturn, false},   {Type::kKeyDown, Key::kToggleStats, false},
    };
    const auto& got = poll();
    ASSERT_EQ(got.size(), std::size(expected));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].type, expected[i].type);
        EXPECT_EQ(got[i].key, expected[i].key);
        EXPECT_EQ(got[i].repeat, expected[i].repeat);
    }
    EXPECT_STREQ(got[0].text, "h\xC3\xA9");
}

class BackCounter : public KeypadDelegate {
public:
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

// Notes the texture's state inside the callback, because a check made after the frame couldn't
// tell whether the upload came before the notification. It doesn't own the texture: the test
// retains and releases it.
class ForegroundListener : public Ref {
public:
    void onForeground(Ref*) {
        ++calls;
        // GL objects are rebuilt before the notification goes out.
        uploaded = texture && texture->isUploaded();
    }
    int calls = 0;
    bool uploaded = false;
    Texture2D* texture = nullptr;
};

TEST_F(SdlPlatformTest, DirectorSeesBackKeyBackgroundForegroundAndQuit) {
    Director* director = Director::getInstance();
    director->reset();
    Renderer renderer;
    director->setPlatform(platform);
    director->setRenderer(&renderer);
    director->runWithScene(Scene::create());
    BackCounter back;
    director->getKeypadDispatcher()->addDelegate(&back);
    auto* listener = new ForegroundListener();
    Image pixel;
    pixel.initWithColor(1, 1, 255, 255, 255, 255);
    listener->texture = Texture2D::createWithImage(std::move(pixel));
    listener->texture->retain();
    // Uploads now, so that the later check for a lost texture doesn't pass merely because it was
    // never uploaded.
    ASSERT_TRUE(listener->texture->prepare());
    NotificationCenter::getInstance()->addObserver(listener, callfuncO_selector(ForegroundListener::onForeground),
                                                   Director::kEventComeToForeground, nullptr);

    key(SDLK_ESCAPE);
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(back.backs, 1);

    window(SDL_WINDOWEVENT_MINIMIZED);
    director->mainLoop(1.0f / 60);
    EXPECT_FALSE(director->isAnimating());
    // A phone may lose the context while away.
    GLContext::getInstance()->simulateContextLoss();
    EXPECT_FALSE(listener->texture->isUploaded());
    // The loop has to keep polling while paused, or this event would never be seen.
    window(SDL_WINDOWEVENT_RESTORED);
    director->mainLoop(1.0f / 60);
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(listener->calls, 1);
    EXPECT_TRUE(listener->uploaded);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    director->mainLoop(1.0f / 60);
    EXPECT_TRUE(director->isEnded());

    // The observer and delegate are unhooked before they die, and the director is reset while the
    // local renderer it points to still exists.
    NotificationCenter::getInstance()->removeObserver(listener, Director::kEventComeToForeground);
    director->getKeypadDispatcher()->removeDelegate(&back);
    listener->texture->release();
    listener->release();
    director->reset();
    AutoreleasePool::current().drain();
}

TEST(SdlPlatformStatic, WindowSizeFlagAndFitting) {
    int w = 1, h = 1;
    EXPECT_TRUE(SdlPlatform::parseWindowSize("720x1280", w, h));
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    // Covers missing numbers, a zero width (0x10 isn't read as hex), a negative, an oversized
    // value and a stray letter.
    for (const char* bad : {"", "x", "720", "720x", "x1280", "0x10", "10x-3", "99999x10", "12ax3"}) {
        EXPECT_FALSE(SdlPlatform::parseWindowSize(bad, w, h)) << bad;
    }
    w = 480, h = 800;
    // The limits come first, then the size changed in place. Height 800 shrinks to 700, a factor
    // of 0.875, so width 480 becomes 420.
    SdlPlatform::fitInto(1920, 700, w, h);
    EXPECT_EQ(h, 700);
    EXPECT_EQ(w, 420);
    w = 480, h = 800;
    // Already fits, so it must not be enlarged.
    SdlPlatform::fitInto(1920, 1080, w, h);
    EXPECT_EQ(w, 480);
}

TEST(SdlPlatformStatic, OnlyPlainWebLinksAreOpened) {
    EXPECT_TRUE(SdlPlatform::isOpenableURL("https://example.com/a?b=c"));
    EXPECT_TRUE(SdlPlatform::isOpenableURL("HTTP://example.com"));
    // Rejects other schemes, a missing host, and spaces, quotes or line breaks inside the address.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", "http://x\"; rm",
                            "ftp://x", "https://x\n"}) {
        EXPECT_FALSE(SdlPlatform::isOpenableURL(bad)) << bad;
    }
    EXPECT_FALSE(SdlPlatform::isOpenableURL(nullptr));
}

}  // namespace
}  // namespace stage::test
