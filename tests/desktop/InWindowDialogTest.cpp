// The game's dialogs drawn in its window, as the launcher runs it: the Java
// side's questions and the engine's message box wait in the window while the
// frames go on, a tap on a button answers, the back key closes.

#include <gtest/gtest.h>

#include "Data/LocalizedString.h"
#include "GUI/CScaleSprite.h"
#include "InWindowDialog.h"
#include "InWindowPlatform.h"
#include "Platform/CDialog.h"
#include "game/PlayFixture.h"
#include "jni/MainThreadQueue.h"
#include "support/EngineGuard.h"

namespace playtest {
namespace {

class InWindowDialogTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        InWindowDialog::installAsDialogHost();
        launchToPlay();
        stage::Director::getInstance()->setPlatform(&inWindow);
    }
    void TearDown() override {
        InWindowDialog::purgeShared();
        PlayFixture::TearDown();
    }

    // Whole frames on the launcher's platform, the headless one wrapped.
    int frames(int n) {
        stage::Director* director = stage::Director::getInstance();
        director->setPlatform(&inWindow);
        int ran = 0;
        for (; ran < n && !director->isEnded(); ++ran) {
            platform->sleep(kFrame);
            director->mainLoop(kFrame);
        }
        return ran;
    }
    // A touch down and up at `world` (design units), a frame each.
    void tapAt(stage::Point world) {
        const stage::Point p = stage::Director::getInstance()->convertToUI(world);
        platform->touchDown(0, p.x, p.y);
        frames(1);
        platform->touchUp(0, p.x, p.y);
        frames(1);
    }
    void tapAt(const BaseButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->image, nullptr);
        tapAt(button->image->getParent()->convertToWorldSpace(button->image->getPosition()));
    }
    // Low on the field, below the dialog's panel.
    void tapTheField() { tapAt(stage::Point(W() * 0.5f, H() * 0.15f)); }
    static bool ended() { return stage::Director::getInstance()->isEnded(); }
    static InWindowDialog* box() { return InWindowDialog::shared(); }

    InWindowPlatform inWindow{platform};
};

TEST_F(InWindowDialogTest, AQuestionWaitsInTheWindowWhileThePlayGoesOnAndATapOnItsButtonAnswers) {
    tapTheField();  // a hop, still rising when the question comes
    CDialog::shared()->showDialogExitGame();
    ASSERT_TRUE(box()->isOpen());
    EXPECT_EQ(box()->getMessage(), localizedString("text_exit_game_alert", ""));
    ASSERT_NE(box()->getSecondButton(), nullptr);

    const int shown = platform->getPresentCount();
    const float before = ballScreenY();
    EXPECT_EQ(frames(20), 20);
    EXPECT_EQ(platform->getPresentCount(), shown + 20);
    EXPECT_NE(ballScreenY(), before) << "the hop stood still under the question";
    EXPECT_TRUE(box()->isOpen());

    // Modal: a tap on the field beside the panel hops nothing.
    frames(90);
    const float resting = ballScreenY();
    tapTheField();
    frames(5);
    EXPECT_FLOAT_EQ(ballScreenY(), resting);
    EXPECT_TRUE(box()->isOpen());

    // The first button is "leave": the answer quits, in the frame after the tap.
    tapAt(box()->getFirstButton());
    EXPECT_FALSE(box()->isOpen());
    frames(1);
    EXPECT_TRUE(ended());
}

TEST_F(InWindowDialogTest, TheBackKeyClosesTheQuestionWithItsLastButtonAndGoesNoFurther) {
    CDialog::shared()->showDialogExitGame();
    ASSERT_TRUE(box()->isOpen());
    platform->pressBack();
    platform->pressBack();  // a second press in the same frame is taken too
    frames(3);
    EXPECT_FALSE(box()->isOpen());
    EXPECT_FALSE(ended()) << "the back key reached the play screen, or the answer was \"leave\"";
    EXPECT_EQ(stage::MainThreadQueue::getInstance()->getPendingCount(), 0u);

    // With no dialog open the back key is the play screen's again: it quits.
    platform->pressBack();
    frames(1);
    EXPECT_TRUE(ended());
}

TEST_F(InWindowDialogTest, TheEngineMessageBoxIsANoticeThatAnswersNobodyAndNeverHidesAQuestion) {
    const apptest::ExpectAssertions missingPictures(2);
    EXPECT_EQ(CScaleSprite::create("no_such_picture.png", false), nullptr);
    ASSERT_TRUE(box()->isOpen());
    EXPECT_EQ(box()->getMessage(), "khong co anh?no_such_picture.png");
    EXPECT_EQ(box()->getSecondButton(), nullptr);
    frames(10);
    tapAt(box()->getFirstButton());
    frames(2);
    EXPECT_FALSE(box()->isOpen());
    EXPECT_EQ(stage::MainThreadQueue::getInstance()->getPendingCount(), 0u);
    EXPECT_FALSE(ended());

    // A question takes the place of a notice; a notice waits behind a question
    // (the box reports it was not shown, and the sprite logs its line).
    EXPECT_TRUE(inWindow.showMessageBox("Thong bao", "first"));
    CDialog::shared()->showDialogMaintain("down for maintenance");
    EXPECT_EQ(box()->getMessage(), "down for maintenance");
    LogLines log;
    EXPECT_EQ(CScaleSprite::create("no_such_picture.png", false), nullptr);
    EXPECT_EQ(log.count("khong co anh?no_such_picture.png"), 1);
    EXPECT_EQ(box()->getMessage(), "down for maintenance");
    tapAt(box()->getFirstButton());
    frames(1);
    EXPECT_TRUE(ended()) << "the maintenance notice's answer quits";
}

}  // namespace
}  // namespace playtest
