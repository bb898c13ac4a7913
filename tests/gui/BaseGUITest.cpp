/*
 * Drives a GUI screen and its buttons with simulated touches through the real dispatcher and
 * compares the order of the resulting calls, line by line, with an expected list. The screen, the
 * recording buttons and their behaviours write to one shared log, and a receiver placed behind the
 * screens counts the touches that none of them claimed. A test usually shows the screen, adds
 * widgets, clears or filters the log, sends down, move and up, and then checks the log, the held
 * button and that count. Other tests cover widget lists, label anchors, showing and hiding, and
 * who keeps a screen or button alive.
 */
#include <algorithm>
#include <functional>
#include <optional>

#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "GUI/TextBox.h"
#include "ScreenFixture.h"
#include "run/TouchDispatcher.h"
#include "scene/LayerColor.h"

using guitest::EventLog;
using guitest::RecordingBehavior;
using guitest::RecordingButton;
using guitest::RecordingScreen;

namespace {

// The recorders keep a pointer to `log`, so it is a member that outlives the screen and its
// buttons. Members are public because the setup lambdas of RoutingCase reach them from outside the
// class.
class BaseGUITest : public guitest::ScreenFixture {
public:
    // Two tests call TearDown and SetUp again on the same object for each case, so the log and the
    // counter are reset here and not left to construction.
    void SetUp() override {
        ScreenFixture::SetUp();
        log.clear();
        fallback.began = 0;
        screen = new RecordingScreen(&log);
        director->getTouchDispatcher()->addStandardDelegate(&fallback, 10);
    }
    // The order matters: the receiver leaves the dispatcher while the director is still up, hiding
    // takes the screen off its layer, and release then gives up the reference from `new`. The base
    // fixture goes last because the steps before it need the director.
    void TearDown() override {
        director->getTouchDispatcher()->removeDelegate(&fallback);
        if (screen->isShown()) screen->hideGUI();
        screen->release();
        ScreenFixture::TearDown();
    }

    // A recorded image button of "btn.png" (100 x 50, centred on (x, y)) with a
    // recording behaviour whose id is `behaviorId` (the button id by default).
    RecordingButton* makeButton(int id, float x, float y, int behaviorId = 0) {
        auto* button = new RecordingButton(id, new Image("btn.png", false), &log);
        // A behaviorId of 0 means "same as the button", so a behaviour cannot be given id 0 this
        // way. A different id tells apart two buttons that share a button id.
        button->addBehavior(new RecordingBehavior(&log, behaviorId ? behaviorId : id));
        button->setPosition(x, y);
        return button;
    }
    RecordingButton* addButton(int id, float x, float y, int behaviorId = 0) {
        RecordingButton* button = makeButton(id, x, y, behaviorId);
        screen->addButton(button, id, nullptr);
        return button;
    }
    // The log without the behaviours' "add" lines.
    EventLog touchLog() const {
        EventLog out;
        for (const std::string& line : log) {
            // rfind with start 0 can match only at the very beginning, so this is a prefix test:
            // "add 1" is dropped and "touched 1" stays.
            if (line.rfind("add ", 0) != 0) out.push_back(line);
        }
        return out;
    }

    EventLog log;
    RecordingScreen* screen = nullptr;
    guitest::FallbackReceiver fallback;
};

// The whole sequence is compared, so a change in the order of calls fails as surely as a missing
// call. The "touched" and "release" lines come from the screen itself: a plain rectangle button
// without recorders logs just those two.
const EventLog kPressAndRelease1 = {"began 1/1", "onTouched 1", "touched 1", "ended 1/1", "onReleased 1", "release 1"};

// One touch from down to up. `setup` runs on a screen that is already shown and before `fog` is
// applied; an empty `moveTo` sends no move at all, so the up point alone decides whether the touch
// ended inside.
struct RoutingCase {
    const char* name;
    std::function<void(BaseGUITest&, RecordingScreen&)> setup;
    bool fog;
    stage::Point downAt;
    std::optional<stage::Point> moveTo;
    stage::Point upAt;
    EventLog expected;
    int unclaimed;  // touches that went on to the receiver after the screens
};

}  // namespace

// The routing cases of one touch, through the real dispatcher. Button 1 sits
// at (200, 400), 100 x 50, centred.
TEST_F(BaseGUITest, RoutesOneTouchToTheRightButton) {
    // Button 1 covers x 150..250 and y 375..425. So (210, 405) is still inside it, while (400,
    // 700) is outside both the button and the panel used in the last cases.
    const RoutingCase cases[] = {
        {"plain press and release",
         [](BaseGUITest& t, RecordingScreen&) { t.addButton(1, 200, 400); },
         false,
         {200, 400},
         std::nullopt,
         {200, 400},
         kPressAndRelease1,
         0},
        {"overlap: the greater id takes it",
         [](BaseGUITest& t, RecordingScreen&) {
             t.addButton(1, 200, 400);
             // Button 2 covers x 170..270, so the touch at x 210 lies inside both buttons and the
             // ids have to decide.
             t.addButton(2, 220, 400);
         },
         false,
         {210, 400},
         std::nullopt,
         {210, 400},
         {"began 2/2", "onTouched 2", "touched 2", "ended 2/2", "onReleased 2", "release 2"},
         0},
        {"an id already taken keeps its first button",
         [](BaseGUITest& t, RecordingScreen&) {
             t.addButton(1, 200, 400);
             // The second button sits in the same place but its behaviour has id 9, so a touch
             // that reached it would show up in the log as something other than the lines of
             // button 1.
             t.addButton(1, 200, 400, 9);
         },
         false,
         {200, 400},
         std::nullopt,
         {200, 400},
         kPressAndRelease1,
         0},
        {"a hidden button takes nothing",
         [](BaseGUITest& t, RecordingScreen&) { t.addButton(1, 200, 400)->setVisible(false); },
         false,
         {200, 400},
         std::nullopt,
         {200, 400},
         {},
         1},
        {"a button shown again takes it",
         [](BaseGUITest& t, RecordingScreen&) {
             BaseButton* b = t.addButton(1, 200, 400);
             b->setVisible(false);
             b->setVisible(true);
         },
         false,
         {200, 400},
         std::nullopt,
         {200, 400},
         kPressAndRelease1,
         0},
        {"a disabled button takes nothing",
         [](BaseGUITest& t, RecordingScreen&) { t.addButton(1, 200, 400)->setEnable(false); },
         false,
         {200, 400},
         std::nullopt,
         {200, 400},
         {},
         1},
        {"an image disabled alone still takes it",
         [](BaseGUITest& t, RecordingScreen&) { t.addButton(1, 200, 400)->getImage()->setEnable(false); },
         false,
         {200, 400},
         std::nullopt,
         {200, 400},
         kPressAndRelease1,
         0},
        {"ends outside: released, not reported",
         [](BaseGUITest& t, RecordingScreen&) { t.addButton(1, 200, 400); },
         false,
         {200, 400},
         std::nullopt,
         {400, 700},
         {"began 1/1", "onTouched 1", "touched 1", "ended 1/1", "onReleased 1"},
         0},
        {"ends outside with releaseAnywhere: reported",
         [](BaseGUITest& t, RecordingScreen&) { t.addButton(1, 200, 400)->releaseAnywhere = true; },
         false,
         {200, 400},
         std::nullopt,
         {400, 700},
         kPressAndRelease1,
         0},
        {"drag reaches behaviours and the hook",
         [](BaseGUITest& t, RecordingScreen&) { t.addButton(1, 200, 400); },
         false,
         {200, 400},
         stage::Point(210, 405),
         {210, 405},
         {"began 1/1", "onTouched 1", "touched 1", "moved 1/1", "drag 1", "ended 1/1", "onReleased 1", "release 1"},
         0},
        {"drag off: moves not passed on",
         [](BaseGUITest& t, RecordingScreen&) { t.addButton(1, 200, 400)->dragEnabled = false; },
         false,
         {200, 400},
         stage::Point(210, 405),
         {210, 405},
         kPressAndRelease1,
         0},
        {"outside every button, no fog: not claimed",
         [](BaseGUITest& t, RecordingScreen&) { t.addButton(1, 200, 400); },
         false,
         {400, 700},
         std::nullopt,
         {400, 700},
         {},
         1},
        {"outside every button with fog: claimed, nothing else",
         [](BaseGUITest& t, RecordingScreen&) { t.addButton(1, 200, 400); },
         true,
         {400, 700},
         std::nullopt,
         {400, 700},
         {},
         0},
        {"no buttons, fog: claimed",
         [](BaseGUITest&, RecordingScreen&) {},
         true,
         {400, 700},
         std::nullopt,
         {400, 700},
         {},
         0},
        {"invisible screen claims nothing, even with fog",
         [](BaseGUITest& t, RecordingScreen& s) {
             t.addButton(1, 200, 400);
             // The touch is aimed straight at button 1 and the loop turns fog on as well, so both
             // reasons to claim are present and only the visibility holds the screen back.
             s.setVisible(false);
         },
         true,
         {200, 400},
         std::nullopt,
         {200, 400},
         {},
         1},
        {"inside the panel: claimed",
         [](BaseGUITest&, RecordingScreen& s) { s.bgImage = s.addImage("panel.png", 240, 200, 0, false); },
         false,
         {300, 250},
         std::nullopt,
         {300, 250},
         {},
         0},
        {"outside the panel: not claimed",
         [](BaseGUITest&, RecordingScreen& s) { s.bgImage = s.addImage("panel.png", 240, 200, 0, false); },
         false,
         {400, 700},
         std::nullopt,
         {400, 700},
         {},
         1},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp once, so each case first tears down what is there and then
        // builds anew; the last case is left to gtest's own TearDown. Without a new screen, button
        // 1 of the previous case would keep the id and the new one would be unreachable.
        TearDown();
        SetUp();
        screen->showGUI(nullptr, false);
        c.setup(*this, *screen);
        screen->setFog(c.fog);
        // Drops whatever showing the screen and the setup logged, so the expected lists start with
        // the touch.
        log.clear();
        down(0, c.downAt.x, c.downAt.y);
        if (c.moveTo) move(0, c.moveTo->x, c.moveTo->y);
        up(0, c.upAt.x, c.upAt.y);
        EXPECT_EQ(touchLog(), c.expected);
        EXPECT_EQ(fallback.began, c.unclaimed);
        // Holds for every case, claimed or not: after the up no button may stay held.
        EXPECT_EQ(screen->getTouchedButton(), nullptr);
        // The end says it released a button exactly when a release hook ran.
        const bool released = std::any_of(c.expected.begin(), c.expected.end(),
                                          [](const std::string& line) { return line.rfind("release ", 0) == 0; });
        // The search is anchored at the start of the line, so "onReleased 1" does not count: a
        // touch that ends outside expects false here although the button was let go.
        EXPECT_EQ(screen->endReleasedButton, released);
    }
}

TEST_F(BaseGUITest, DuplicateIdStillDrawsTheSecondPicture) {
    screen->showGUI(nullptr, false);
    BaseButton* first = addButton(1, 200, 400);
    BaseButton* second = addButton(1, 300, 400);
    EXPECT_EQ(screen->getButton(1), first);
    EXPECT_EQ(second->getImage()->getParent(), screen);
    EXPECT_EQ(second->getId(), 1);
    // The first button ends at x 250 and the second covers 250..350, so x 300 can hit only the
    // second. It is drawn as a child of the screen, but the id leads to the first button, and
    // touches find none.
    tap(300, 400);  // only the second is there: unreachable
    EXPECT_EQ(touchLog(), EventLog{});
    // The screen still frees the stray button with itself (LeakSanitizer checks).
}

// The screen holds one touched button for all fingers, not one for each. The second down therefore
// cancels button 1 and holds button 2, and the next up ends button 2, whichever finger it belongs
// to. That up is at x 100, outside button 2's 250..350, hence no "release 2".
TEST_F(BaseGUITest, SecondFingerTakesOverAndTheFirstEndReleasesIt) {
    screen->showGUI(nullptr, false);
    addButton(1, 100, 400);
    addButton(2, 300, 400);
    down(0, 100, 400);
    down(1, 300, 400);
    EXPECT_EQ(screen->getTouchedButton(), screen->getButton(2));
    up(0, 100, 400);  // finger 1 ends over button 1: button 2 is released, not reported
    EXPECT_EQ(screen->getTouchedButton(), nullptr);
    up(1, 300, 400);  // nothing left to release
    EXPECT_EQ(touchLog(), (EventLog{"began 1/1", "onTouched 1", "touched 1", "canceled 1/1", "began 2/2", "onTouched 2",
                                    "touched 2", "ended 2/2", "onReleased 2"}));
}

// A cancelled touch does not clear the held button; what happens to it depends on the next touch.
// With fog, a down at (100, 600) hits no button but is claimed, so its up reaches the stale button
// 1: at y 400 it is inside 375..425 and reported, at y 600 it is outside and only released.
// Without fog the touch is not claimed and button 1 stays held.
TEST_F(BaseGUITest, CancelledTouchLeavesItsButtonBehind) {
    struct Case {
        const char* name;
        bool fog;
        stage::Point nextDown, nextUp;
        EventLog afterCancel;
    };
    const Case cases[] = {
        {"next touch on another button cancels the stale one",
         false,
         {300, 400},
         {300, 400},
         {"canceled 1/1", "began 2/2", "onTouched 2", "touched 2", "ended 2/2", "onReleased 2", "release 2"}},
        {"next touch claimed by fog and ending inside releases it",
         true,
         {100, 600},
         {100, 400},
         {"ended 1/1", "onReleased 1", "release 1"}},
        {"next touch claimed by fog and ending outside releases it unreported",
         true,
         {100, 600},
         {100, 600},
         {"ended 1/1", "onReleased 1"}},
        {"next touch not claimed: still stale", false, {100, 600}, {100, 600}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        screen->showGUI(nullptr, c.fog);
        addButton(1, 100, 400);
        addButton(2, 300, 400);
        down(0, 100, 400);
        cancel(0, 100, 400);
        EXPECT_EQ(screen->getTouchedButton(), screen->getButton(1));
        // Cleared after the buttons were added and the touch cancelled, so the raw log can be
        // compared below without filtering out "add" lines.
        log.clear();
        down(0, c.nextDown.x, c.nextDown.y);
        up(0, c.nextUp.x, c.nextUp.y);
        EXPECT_EQ(log, c.afterCancel);
    }
}

TEST_F(BaseGUITest, ButtonRemovedByItsOwnHookIsForgotten) {
    screen->showGUI(nullptr, false);
    bool destroyed = false;
    auto* button = new RecordingButton(1, new Image("btn.png", false), &log);
    // Built by hand and not with makeButton, because this behaviour also takes the flag that the
    // test reads to see that it was destroyed. The flag is a local declared before the button, so
    // it is still alive when the tap sets it.
    button->addBehavior(new RecordingBehavior(&log, 1, &destroyed));
    button->setPosition(200, 400);
    screen->addButton(button, 1, nullptr);
    screen->addToListButton(button, 5);  // the same button under a second id
    // The hook runs inside the screen's handling of the touch end, so the button is deleted while
    // that call is still in progress; the screen must not use the button after the hook returns.
    screen->onRelease = [this](int id) { screen->removeButton(id); };
    tap(200, 400);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(screen->getButton(1), nullptr);
    EXPECT_EQ(screen->getButton(5), nullptr);  // no id is left on the deleted button
    EXPECT_EQ(screen->getTouchedButton(), nullptr);
    tap(200, 400);  // the picture went with the button
    // Exactly 1: the first tap was claimed by the button, and only the second went through to the
    // receiver.
    EXPECT_EQ(fallback.began, 1);

    // Removed while its touch is held: the end finds no button.
    addButton(2, 200, 400);
    down(0, 200, 400);
    screen->removeButton(2);
    up(0, 200, 400);
    EXPECT_EQ(screen->getTouchedButton(), nullptr);
    screen->removeButton(2);   // unknown now: nothing
    screen->removeButton(42);  // never known: nothing
}

TEST_F(BaseGUITest, ScreenHiddenByItsReleaseHookSurvivesTheCall) {
    // Only the layer holds this screen: hiding it drops the last reference.
    auto* owned = new RecordingScreen(&log);
    owned->showGUI(nullptr, false);
    // Must come after showGUI: until the layer holds the screen, the reference from `new` is the
    // only one, and releasing it would delete the screen at once.
    owned->release();
    auto* button = new RecordingButton(1, new Image("btn.png", false), &log);
    owned->addButton(button, 1, nullptr);
    button->setPosition(200, 400);
    owned->onRelease = [owned](int) { owned->hideGUI(); };
    tap(200, 400);
    // The fixture's own screen is never shown in this test, so the layer must be empty. From here
    // on `owned` may no longer be used; the log can be, as it belongs to the fixture.
    EXPECT_EQ(layer(2)->getChildrenCount(), 0u);
    EXPECT_EQ(log.back(), "release 1");
}

TEST_F(BaseGUITest, ShowAndHideKeepWidgetsAndBackdrop) {
    stage::TouchDispatcher* dispatcher = director->getTouchDispatcher();
    screen->showGUI(nullptr, true);
    // A null parent puts the screen on layer 2.
    ASSERT_EQ(screen->getParent(), layer(2));
    stage::LayerColor* backdrop = screen->getFogLayer();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getParent(), screen);
    EXPECT_EQ(backdrop->getOpacity(), 100);
    EXPECT_EQ(backdrop->getColor(), (stage::Color3B{0, 0, 0}));
    EXPECT_TRUE(backdrop->isVisible());
    EXPECT_TRUE(screen->hasFog());
    EXPECT_TRUE(screen->isShown());
    EXPECT_TRUE(screen->isInitted());
    EXPECT_EQ(screen->initCount, 1);
    EXPECT_TRUE(dispatcher->isRegistered(screen));
    addButton(1, 200, 400);

    screen->hideGUI();
    EXPECT_FALSE(screen->isShown());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_FALSE(dispatcher->isRegistered(screen));
    // Hiding detaches the screen from its parent but still remembers which node it was shown on.
    EXPECT_EQ(screen->getParentNode(), layer(2));  // kept

    // Shown again elsewhere without fog: same widgets and backdrop, no second initGUI.
    screen->showGUI(layer(3), false);
    screen->showGUI(layer(4), false);  // shown already: hidden first, moved
    EXPECT_EQ(screen->getParent(), layer(4));
    EXPECT_EQ(layer(3)->getChildrenCount(), 0u);
    EXPECT_EQ(screen->getFogLayer(), backdrop);
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_FALSE(screen->hasFog());
    EXPECT_EQ(screen->initCount, 1);
    EXPECT_NE(screen->getButton(1), nullptr);
    // Counts the backdrops among the children, since getFogLayer would not reveal a second one
    // added by showing the screen again.
    size_t backdrops = 0;
    for (stage::Node* child : screen->getChildren()) backdrops += dynamic_cast<stage::LayerColor*>(child) ? 1 : 0;
    EXPECT_EQ(backdrops, 1u);
    tap(200, 400);
    EXPECT_EQ(log.back(), "release 1");

    // setFog changes the modal flag only.
    screen->setFog(true);
    EXPECT_FALSE(backdrop->isVisible());
}

TEST_F(BaseGUITest, InitGUIWithoutTheBaseRunsTwiceOnARunningParent) {
    // The base initGUI is what marks the screen as set up. With that call left out, showGUI still
    // finds it unmarked after entering the layer and runs initGUI a second time, then leaves it
    // marked.
    screen->callBaseInit = false;
    screen->showGUI(nullptr, false);  // once on entering, once more by showGUI
    EXPECT_EQ(screen->initCount, 2);
    EXPECT_TRUE(screen->isInitted());

    // Placed on a layer first (entering runs initGUI), then shown: not again.
    EventLog other;
    auto* placed = new RecordingScreen(&other);
    placed->initWithParent(2);
    EXPECT_EQ(placed->initCount, 1);
    EXPECT_TRUE(placed->isInitted());  // its initGUI calls the base, which sets it
    placed->showGUI(nullptr, false);
    EXPECT_EQ(placed->initCount, 1);
    EXPECT_EQ(placed->getParent(), layer(2));
    placed->hideGUI();
    placed->release();
}

TEST_F(BaseGUITest, RemovalsTakeEveryEntryWithTheId) {
    screen->showGUI(nullptr, false);
    Image* a = screen->addImage("small.png", 10, 10, 7, false);
    screen->addImage("small.png", 20, 10, 7, false);
    Image* keep = screen->addImage("small.png", 30, 10, 8, false);
    // The ids in order are 7, 7, 8, 7: two neighbours and one behind the entry to keep. A removal
    // that skips an element after erasing, or stops at the first match, would leave a 7 behind.
    screen->addImage("small.png", 40, 10, 7, false);
    EXPECT_EQ(a->getPosition(), stage::Point(10, 10));
    EXPECT_EQ(screen->getImage(7), a);
    screen->removeImage(7);
    ASSERT_EQ(screen->getImages().size(), 1u);
    EXPECT_EQ(screen->getImages()[0], keep);
    EXPECT_EQ(screen->getImage(7), nullptr);
    screen->removeImage(keep);
    EXPECT_TRUE(screen->getImages().empty());

    const stage::Color3B white = stage::Color3B::kWhite;
    LabelBM* l1 = screen->addLabelBM("A", 0, 3, kFontNormal80, white, -1);
    screen->addLabelBM("B", 1, 3, kFontNormal80, white, -1);
    LabelBM* other = screen->addLabelBM("C", 2, 4, kFontNormal80, white, -1);
    // This overload takes a number first and gives the label no id: it becomes a child of the
    // screen but does not enter the label list, which is why only label C is left in the list
    // below.
    LabelBM* unlisted = screen->addLabelBM(3, "D", kFontNormal80, white, -1);
    ASSERT_NE(l1, nullptr);
    ASSERT_NE(unlisted, nullptr);
    EXPECT_EQ(screen->getLabelBM(3), l1);
    EXPECT_EQ(unlisted->getId(), 0);
    EXPECT_EQ(unlisted->getParent(), screen);
    EXPECT_EQ(screen->getLabelBM(0), nullptr);  // the unlisted one cannot be found
    screen->removeLabelBM(3);
    EXPECT_EQ(screen->getLabelBM(3), nullptr);
    ASSERT_EQ(screen->getLabels().size(), 1u);
    EXPECT_EQ(screen->getLabels()[0], other);

    TextBox* box = screen->addTextBox(200, 40, "panel.png", 240, 100, 6);
    ASSERT_NE(box, nullptr);
    // A second box under id 6: lookup must still give the first one, and the removal must take
    // both.
    screen->addTextBox(200, 40, "panel.png", 240, 150, 6);
    EXPECT_EQ(screen->getTextBox(6), box);
    EXPECT_EQ(box->getDelegate(), screen);
    EXPECT_EQ(box->getPosition(), stage::Point(240, 100));
    screen->removeTextBox(6);
    EXPECT_EQ(screen->getTextBox(6), nullptr);
    EXPECT_TRUE(screen->getTextBoxes().empty());
}

// Mode 0 anchors a label at its centre, 1 at the bottom left and 2 at the top left.
TEST_F(BaseGUITest, LabelAnchorModes) {
    const struct {
        int mode;
        stage::Point anchor;
    } cases[] = {{0, {0.5f, 0.5f}}, {1, {0, 0}}, {2, {0, 1}}};
    for (const auto& c : cases) {
        LabelBM* label = screen->addLabelBM("x", c.mode, 0, kFontNormal80, stage::Color3B::kWhite, -1);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getAnchorPoint(), c.anchor) << "mode " << c.mode;
    }
    // The reference for an unknown mode: 7 must leave the anchor as create made it, so the test
    // compares with a fresh label and not with fixed numbers.
    LabelBM* asMade = LabelBM::create("x", kFontNormal80);
    LabelBM* other = screen->addLabelBM("x", 7, 0, kFontNormal80, stage::Color3B::kWhite, -1);
    EXPECT_EQ(other->getAnchorPoint(), asMade->getAnchorPoint());
}

TEST_F(BaseGUITest, RectangleButtonFollowsTheScreen) {
    screen->showGUI(nullptr, false);
    screen->setPos(100, 0);
    // The rectangle is given in the screen's own coordinates, and the screen has already moved by
    // 100. If the shift were ignored, the tap at x 25 would hit the button and the one at x 125
    // would miss.
    BaseButton* hot = screen->addButton(3, stage::Rect(0, 0, 50, 50));
    EXPECT_EQ(hot->refNode, screen);
    EXPECT_EQ(screen->getPos(), stage::Point(100, 0));
    tap(25, 25);  // the rectangle moved with the screen to x 100..150
    EXPECT_EQ(fallback.began, 1);
    tap(125, 25);
    // The raw log is enough here: this button has no recording behaviour, so there are no "add"
    // lines to filter out.
    EXPECT_EQ(log, (EventLog{"touched 3", "release 3"}));
}
