/*
 * Drives the message dialog over a running play screen: its layout, its two buttons, showing it
 * while it is already up, and its hold on touches. The call-backs handed to showGUI append their
 * names to one shared list, which tells the tests which button fired and how often. SetUp empties
 * that list and launches to the play screen, so each test starts with the dialog's effects still
 * to come. Animations advance only through step, which is why taps and final sizes wait for some
 * steps first.
 */
#include <gtest/gtest.h>

#include <string>

#include "Data/LocalizedString.h"
#include "GUI/BaseButton.h"
#include "GameTexts.h"
#include "Layer.h"
#include "PlayFixture.h"
#include "scene/LayerColor.h"

namespace playtest {
namespace {

std::vector<std::string> calls;
void first() { calls.push_back("first"); }
void second() { calls.push_back("second"); }
void third() { calls.push_back("third"); }
// Shows the dialog again from inside its own button's call-back.
void again() {
    // Recorded before the dialog is shown anew, so the list proves the call-back ran even if the
    // second showing fails.
    calls.push_back("again");
    GUIManager::getInstance()->guiDialog->showGUI("again", first, true, nullptr, nullptr, nullptr);
}

class DialogTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        calls.clear();
        launchToPlay();
    }
    static int entriesOf(BaseGUI* screen) {
        int n = 0;
        // The comparison binds tighter than +=, so each match adds one; a screen pushed twice
        // gives 2.
        for (BaseGUI* shown : screens()->getListGui()) n += shown == screen;
        return n;
    }
};

TEST_F(DialogTest, ItPopsInAboveThePlayScreenWithItsButtonsSpacedOnThePanel) {
    GUIDialog* d = dialog();
    d->showGUI("hello", first, false, second, nullptr, nullptr);
    EXPECT_EQ(d->getParent(), layerMgr->getLayerByIndex(2));
    EXPECT_EQ(d->getZOrder(), 1);
    EXPECT_TRUE(d->isShown());
    EXPECT_TRUE(d->hasFog());
    EXPECT_EQ(screens()->getLastGui(), d);
    EXPECT_TRUE(play()->isCovered());
    EXPECT_EQ(dialogText(), "hello");
    EXPECT_EQ(d->getBgImage()->getParent(), d->content);

    // Pop-in: the content grows from 0.2 to 1 in 0.2 s, the backdrop darkens to 150 in 0.75 s.
    EXPECT_FLOAT_EQ(d->content->getScale(), 0.2f);
    EXPECT_EQ(d->content->getAnchorPoint(), stage::Point(0.5f, 0.5f));
    EXPECT_EQ(d->getFogLayer()->getOpacity(), 0);
    step(13);
    EXPECT_FLOAT_EQ(d->content->getScale(), 1);
    // The backdrop has been darkening since showGUI, so 13 + 35 = 48 steps count towards its 0.75
    // s.
    step(35);
    EXPECT_EQ(d->getFogLayer()->getOpacity(), 150);

    // Two buttons: three equal spaces across the panel, at the height they were built at.
    const float panel = d->getBgImage()->getWidth();
    const float ok = d->btnOk->getWidth();
    const float cancel = d->btnCancel->getWidth();
    // With a panel of 400 and buttons of 100 and 120 the space is 60: the centres fall 90 left and
    // 80 right of the middle, and 60 remains after the second button.
    const float space = (panel - ok - cancel) / 3;
    EXPECT_FLOAT_EQ(d->btnOk->getPositionX(), W() / 2 - panel / 2 + space + ok / 2);
    EXPECT_FLOAT_EQ(d->btnCancel->getPositionX(), d->btnOk->getPositionX() + ok / 2 + space + cancel / 2);
    EXPECT_FLOAT_EQ(d->btnOk->getPositionY(), H() / 2 - d->getBgImage()->getHeight() * 0.25f);
    EXPECT_FLOAT_EQ(d->btnCancel->getPositionY(), d->btnOk->getPositionY());
    EXPECT_FLOAT_EQ(d->lbMessage->getPositionY(), H() / 2 + d->getBgImage()->getHeight() * 0.15f);
    EXPECT_FLOAT_EQ(d->lbMessage->getScale(), 1.3f);

    tapButton(d->btnCancel);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    EXPECT_FALSE(d->isShown());
    EXPECT_EQ(d->getParent(), nullptr);
    EXPECT_EQ(screens()->getLastGui(), play());
    EXPECT_FALSE(play()->isCovered());
}

// A node's drawn box in its parent's space.
stage::Rect drawnBox(const stage::Node* node) {
    const stage::Size size = node->getContentSize();
    const float w = size.width * node->getScaleX();
    const float h = size.height * node->getScaleY();
    const stage::Point anchor = node->getAnchorPoint();
    return stage::Rect(node->getPositionX() - anchor.x * w, node->getPositionY() - anchor.y * h, w, h);
}

// The same box for a picture, taking its position as its centre and its real size as already
// scaled.
stage::Rect pictureBox(const Image* image) {
    const float w = image->getRealWidth();
    const float h = image->getRealHeight();
    return stage::Rect(image->getPositionX() - w / 2, image->getPositionY() - h / 2, w, h);
}

TEST_F(DialogTest, TheLongestMessageOfEachLanguageStaysOnThePanelAndOffTheButtons) {
    GUIDialog* d = dialog();
    for (int lang : {kLanguageEnglish, kLanguageVietnamese, kLanguageIndonesian}) {
        setLanguage(lang);
        for (const GameText& message : {game_texts::kGameOverScore, game_texts::kGameOverHighscore}) {
            // Six digits stand for the widest score the message has to hold.
            const std::string text = gameText(message) + "999999";
            SCOPED_TRACE(text);
            d->showGUI(text.c_str(), first, false, second, GUIGame::kNewGamePicture, GUIGame::kSharePicture);
            step(20);
            const stage::Rect panel = pictureBox(d->getBgImage());
            const stage::Rect label = drawnBox(d->lbMessage);
            // A panel from 40 to 440 keeps 20 free at each side, so with half a unit of tolerance
            // the label may span 59.5 to 420.5.
            EXPECT_GE(label.getMinX(), panel.getMinX() + panel.size.width * 0.05f - 0.5f);
            EXPECT_LE(label.getMaxX(), panel.getMaxX() - panel.size.width * 0.05f + 0.5f);
            EXPECT_LT(label.getMaxY(), panel.getMaxY());
            for (BaseButton* button : {d->btnOk, d->btnCancel}) {
                const stage::Rect box = pictureBox(button->image);
                EXPECT_TRUE(panel.containsPoint(stage::Point(box.getMidX(), box.getMidY())));
                EXPECT_GT(label.getMinY(), box.getMaxY()) << "the text runs over a button";
            }
        }
    }
    // The loop ends on Indonesian, so English is put back here.
    setLanguage(kLanguageEnglish);
}

TEST_F(DialogTest, ShowingItAgainReplacesTextAndCallBacksAndLeavesOneEntry) {
    GUIDialog* d = dialog();
    d->showGUI("one", first, false, second, nullptr, nullptr);
    // Read while both buttons are laid out, because the single-button showing below hides this one
    // and its old place is then tapped.
    const float cancelX = d->btnCancel->getPositionX();
    d->showGUI("two", third, true, nullptr, nullptr, nullptr);
    EXPECT_EQ(entriesOf(d), 1);
    // The play screen and the dialog.
    EXPECT_EQ(screens()->getListGui().size(), 2u);
    EXPECT_EQ(dialogText(), "two");
    // Single: the first button on the centre line, the second hidden and dead.
    EXPECT_FLOAT_EQ(d->btnOk->getPositionX(), W() / 2);
    EXPECT_FALSE(d->btnCancel->getVisible());
    step(20);
    const stage::Point where = d->content->convertToWorldSpace(stage::Point(cancelX, d->btnCancel->getPositionY()));
    tap(where.x, where.y);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(d->isShown());

    tapButton(d->btnOk);
    EXPECT_EQ(calls, std::vector<std::string>{"third"});
    EXPECT_EQ(screens()->getLastGui(), play());
}

TEST_F(DialogTest, ACallBackThatShowsTheDialogAgainLeavesItShown) {
    GUIDialog* d = dialog();
    // The dialog has to leave the screen list before its call-back runs: closing afterwards would
    // take down the one that the call-back has just shown.
    d->showGUI("one", again, false, nullptr, nullptr, nullptr);
    step(20);
    tapButton(d->btnOk);
    EXPECT_EQ(calls, std::vector<std::string>{"again"});
    EXPECT_TRUE(d->isShown());
    EXPECT_EQ(d->getParent(), layerMgr->getLayerByIndex(2));
    EXPECT_EQ(screens()->getLastGui(), d);
    EXPECT_EQ(entriesOf(d), 1);
    EXPECT_EQ(dialogText(), "again");

    // A button without call-back only closes the dialog.
    d->showGUI("no call-backs", nullptr, false, nullptr, nullptr, nullptr);
    step(20);
    tapButton(d->btnCancel);
    // Still the one "again" from the first tap, since the list is not cleared in between.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(d->isShown());
    EXPECT_EQ(screens()->getLastGui(), play());
}

TEST_F(DialogTest, WhileItIsUpThePlayScreenGetsNoTouch) {
    GUIGame* g = play();
    dialog()->showGUI("modal", first, false, second, nullptr, nullptr);
    step(20);
    const float y = g->ball->getPositionY();
    // Taken once the dialog is up, so sounds from showing it do not count.
    const size_t calls0 = soundCalls.size();
    tapField();  // the game is still playing, but covered
    tapButton(g->btnPause);
    step(10);
    // The ball neither jumps at the tap nor drifts during the ten steps.
    EXPECT_FLOAT_EQ(g->ball->getPositionY(), y);
    EXPECT_EQ(g->gameState, GUIGame::kPlaying);
    EXPECT_EQ(soundCalls.size(), calls0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(dialog()->isShown());
}

}  // namespace
}  // namespace playtest
