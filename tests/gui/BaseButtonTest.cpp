/*
 * Checks a button in three settings: built over a bare rectangle, built over a picture, and
 * pressed through a shown screen. The first tests call the button directly and read back its
 * flags, label and hit area, while recording behaviours write lines to a shared log. The last test
 * sends timed touches through the dispatcher and samples the picture's scale between steps. Logs
 * are compared as whole lists, so a missing, extra or reordered call fails the test.
 */
#include "GUI/BubbleBehavior.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "ScreenFixture.h"
#include "base/Touch.h"

using guitest::EventLog;
using guitest::RecordingBehavior;

namespace {

class BaseButtonTest : public guitest::ScreenFixture {
protected:
    // Gives the touch two forms of one spot: y as passed, and y measured from the opposite window
    // edge. For (25, 35) the second point is (25, kWinH - 35).
    stage::Touch* touchAt(float x, float y) {
        stage::Touch* touch = stage::Touch::create(0);
        touch->begin(stage::Point(x, y), stage::Point(x, guitest::kWinH - y));
        return touch;
    }
    EventLog log;
};

}  // namespace

TEST_F(BaseButtonTest, RectangleButtonCoversItsMovedRectangleEdgesIncluded) {
    stage::Node* ref = stage::Node::create();
    // The node's position and the button's own add up: 20 + 5 and 30 + 5 shift the 100 x 50
    // rectangle to x 25..125 and y 35..85. The first two cases are its exact corners, and the
    // misses lie one unit past an edge.
    ref->setPosition(20, 30);
    BaseButton button(1, stage::Rect(0, 0, 100, 50), ref);
    button.setPosition(5, 5);
    const struct {
        float x, y;
        bool inside;
    } cases[] = {{25, 35, true}, {125, 85, true}, {126, 86, false}, {24, 60, false}, {70, 86, false}, {70, 60, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(button.containsTouchLocation(touchAt(c.x, c.y)), c.inside) << c.x << ", " << c.y;
    }
    // No picture: sizes and position are zero, visibility is always on.
    EXPECT_EQ(button.getWidth(), 0);
    EXPECT_EQ(button.getPosition(), stage::Point());
    EXPECT_TRUE(button.getVisible());
    button.setText("x", kFontNormal80, stage::Point());  // ignored without a picture
    EXPECT_EQ(button.getLabel(), nullptr);
}

TEST_F(BaseButtonTest, VisibilityAndEnableFlagsTravelTogether) {
    BaseButton button(1, new Image("btn.png", false));
    button.addBehavior(new RecordingBehavior(&log, 4));
    EXPECT_EQ(button.getImage()->getAnchorPoint(), stage::Point(0, 0));
    EXPECT_EQ(button.getWidth(), 100);
    EXPECT_EQ(button.getHeight(), 50);
    // Drops the "add 1/4" line written on attaching, so the comparison below starts with the first
    // visibility change.
    log.clear();

    // Hiding clears enabled but leaves dragEnabled on; setEnable(false) further down clears both.
    button.setVisible(false);
    EXPECT_FALSE(button.getVisible());
    EXPECT_FALSE(button.enabled);
    EXPECT_TRUE(button.dragEnabled);
    button.setVisible(true);
    EXPECT_TRUE(button.getVisible());
    EXPECT_TRUE(button.enabled);
    button.setVisible(true, false);  // picture shown, behaviours told hidden
    EXPECT_EQ(log, (EventLog{"visible 0", "visible 1", "visible 0"}));
    log.clear();

    // Behaviours hear of enabling through the same visibility call, so the log gets "visible 0"
    // and "visible 1" here too.
    button.setEnable(false);
    EXPECT_FALSE(button.isEnable());
    EXPECT_FALSE(button.getImage()->isEnable());
    EXPECT_FALSE(button.enabled);
    EXPECT_FALSE(button.dragEnabled);
    button.setEnable(true);
    EXPECT_TRUE(button.isEnable());
    EXPECT_TRUE(button.enabled);
    EXPECT_TRUE(button.dragEnabled);
    EXPECT_EQ(log, (EventLog{"visible 0", "visible 1"}));

    // The image alone: isEnable follows the image, the flag does not.
    button.getImage()->setEnable(false);
    EXPECT_FALSE(button.isEnable());
    EXPECT_TRUE(button.enabled);
}

TEST_F(BaseButtonTest, SecondSetTextChangesOnlyTheText) {
    BaseButton button(1, new Image("btn.png", false));
    button.setText("PLAY", kFontNormal80, stage::Point(10, 20));
    LabelBM* label = button.getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), button.getImage());
    // Kept as a string from before the second call, so the later check compares with the font
    // first set. The second font and the point (50, 60) must both be ignored; setPosText is what
    // moves an existing label.
    const std::string font = label->getFntFile();
    button.setText("STOP", kFontBold80, stage::Point(50, 60));
    EXPECT_EQ(button.getLabel(), label);
    EXPECT_EQ(label->getString(), "STOP");
    EXPECT_EQ(label->getFntFile(), font);
    EXPECT_EQ(label->getPosition(), stage::Point(10, 20));
    button.setPosText(1, 2);
    EXPECT_EQ(label->getPosition(), stage::Point(1, 2));

    Image* icon = Image::create("small.png");
    button.addIcon(icon, stage::Point(-30, 0));
    EXPECT_EQ(icon->getParent(), button.getImage());
    EXPECT_EQ(icon->getPosition(), stage::Point(-30, 0));
}

TEST_F(BaseButtonTest, BehavioursAreFoundInAttachOrderAndDieWithTheButton) {
    bool firstGone = false, secondGone = false;
    // On the heap, so the test picks the moment of destruction and can look at the flags and the
    // holder afterwards.
    auto* button = new BaseButton(1, new Image("btn.png", false));
    auto* first = new RecordingBehavior(&log, 5, &firstGone);
    // Shares id 5 with the first: lookup must return the one attached earlier, while
    // updatePosOfBehavior still reaches both.
    auto* second = new RecordingBehavior(&log, 5, &secondGone);
    button->addBehavior(first);
    button->addBehavior(second);
    button->addBehavior(new RecordingBehavior(&log, 6));
    EXPECT_EQ(button->getBehavior(5), first);
    EXPECT_TRUE(button->hasBehavior(6));
    EXPECT_FALSE(button->hasBehavior(7));
    EXPECT_EQ(button->getBehavior(7), nullptr);
    button->updatePosOfBehavior();
    EXPECT_EQ(log, (EventLog{"add 1/5", "add 1/5", "add 1/6", "pos 1/5", "pos 1/5", "pos 1/6"}));

    // The picture leaves its parent with the button.
    stage::Node* holder = stage::Node::create();
    holder->addChild(button->getImage());
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    delete button;
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_TRUE(firstGone);
    EXPECT_TRUE(secondGone);
}

// A press and release through the dispatcher, with the stock bubble: the
// picture shrinks to 0.9 over 0.1 s, swells to 1.17 over 0.1 s and is back
// at 1 after 0.2 s. A button whose image is disabled shows nothing but still
// reports its release.
TEST_F(BaseButtonTest, BubbleFollowsThePressWhenTheImageIsEnabled) {
    EventLog screenLog;
    auto* screen = new guitest::RecordingScreen(&screenLog);
    screen->showGUI(nullptr, false);
    BaseButton* live = screen->addButton(1, "btn.png", new BubbleBehavior(), nullptr);
    live->setPosition(120, 400);
    BaseButton* dull = screen->addButton(2, "btn.png", new BubbleBehavior(), nullptr);
    dull->setPosition(360, 400);
    dull->getImage()->setEnable(false);

    // 0.95 is midway from 1 to 0.9. 1.085 is midway from 1 to 1.17; a swell starting at the held
    // 0.9 would be at 1.035 there.
    const struct {
        const char* step;
        float scale;
    } timeline[] = {{"pressed 0.05 s", 0.95f},   {"pressed 0.1 s", 0.9f},   {"pressed 0.5 s", 0.9f},
                    {"released 0.05 s", 1.085f}, {"released 0.1 s", 1.17f}, {"released 0.2 s", 1.0f}};
    Image* image = live->getImage();
    // The last argument is time that passes after the press, so the steps add up to the table's
    // labels: 0.05, then 0.1, then 0.5 after a further 0.4.
    down(0, 120, 400, 0.05f);
    EXPECT_NEAR(image->getScaleX(), timeline[0].scale, 1e-4) << timeline[0].step;
    advance(0.05f);
    EXPECT_NEAR(image->getScaleX(), timeline[1].scale, 1e-4) << timeline[1].step;
    advance(0.4f);
    EXPECT_NEAR(image->getScaleY(), timeline[2].scale, 1e-4) << timeline[2].step;
    up(0, 120, 400, 0.05f);
    EXPECT_NEAR(image->getScaleX(), timeline[3].scale, 1e-4) << timeline[3].step;
    advance(0.05f);
    EXPECT_NEAR(image->getScaleX(), timeline[4].scale, 1e-3) << timeline[4].step;
    advance(0.1f);
    EXPECT_NEAR(image->getScaleX(), timeline[5].scale, 1e-4) << timeline[5].step;

    down(0, 360, 400, 0.05f);
    advance(0.05f);
    EXPECT_EQ(dull->getImage()->getScaleX(), 1.0f);
    up(0, 360, 400, 0.05f);
    advance(0.2f);
    EXPECT_EQ(dull->getImage()->getScaleX(), 1.0f);
    EXPECT_EQ(screenLog, (EventLog{"touched 1", "release 1", "touched 2", "release 2"}));

    // Hiding takes the screen off its layer, which holds a reference of its own; release then
    // gives up the one from new.
    screen->hideGUI();
    screen->release();
}
