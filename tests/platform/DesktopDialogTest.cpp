/*
 * Checks the dialogs, links and toasts that CDialog asks of its host, using a headless platform
 * that records boxes and opened links. A test first chooses which button the box will report, then
 * shows the dialog, then steps a frame. The answer waits in the main thread queue until that step,
 * when the listener hears it and CDialog acts on it, by ending the game or opening the download
 * link. Other tests call the exported Java callback directly, or take the host methods away to see
 * that calls then do nothing.
 */
#include <thread>

#include "HostFixture.h"
#include "Platform/JniExports.h"
#include "support/LogLines.h"

namespace {

// The lambdas in the table capture nothing, which is what lets them be stored as plain function
// pointers.
struct CannedDialog {
    const char* name;
    void (*show)();
    const char* message;  // keys (or the text itself for the maintenance dialog)
    const char* positive;
    const char* negative;  // null: one button
};

const CannedDialog kCanned[] = {
    {"connection", [] { CDialog::shared()->showDialogConnectionError(); }, "txt_cant_connect_to_server", "text_try_cmd",
     "text_exit_game_cmd"},
    {"exit", [] { CDialog::shared()->showDialogExitGame(); }, "text_exit_game_alert", "text_exit_game_cmd",
     "text_btn_back"},
    {"update", [] { CDialog::shared()->showDialogUpdateVersion(); }, "text_update_version_alert", "text_update",
     "text_exit_game_cmd"},
};

}  // namespace

TEST_F(HostTest, CannedDialogsShowTheStringsFileTextsAsChoiceBoxes) {
    for (const CannedDialog& d : kCanned) {
        SCOPED_TRACE(d.name);
        d.show();
        const std::string message = localizedString(d.message, "");
        // A missing entry gives back the key itself. Without this check both sides of the
        // comparison below could hold the bare key and still agree.
        ASSERT_NE(message, d.message) << "the strings file has no entry";
        EXPECT_EQ(platform.getLastChoice(), ": " + message);
        EXPECT_EQ(platform.getLastChoiceButtons(),
                  (std::vector<std::string>{localizedString(d.positive, ""), localizedString(d.negative, "")}));
    }
    // The maintenance text is shown as given and not looked up. It holds accented letters and a
    // symbol that takes four bytes in UTF-8, so it also checks that the text survives the way to
    // the box.
    CDialog::shared()->showDialogMaintain("Bảo trì 🛠");
    EXPECT_EQ(platform.getLastChoice(), ": Bảo trì 🛠");
    EXPECT_EQ(platform.getLastChoiceButtons(), std::vector<std::string>{"OK"});
    // Three boxes from the loop and the maintenance one.
    EXPECT_EQ(platform.getChoiceCount(), 4);
}

TEST_F(HostTest, MissingStringsKeyShowsTheKey) {
    // Points the resources at a folder under the fixtures where the strings are not found. The
    // path is joined by literal concatenation, so the macro must expand to a string literal.
    stage::FileUtils::getInstance()->setResourceRoot(TOBBLE_TEST_FIXTURES "/none");
    CDialog::shared()->showDialogExitGame();
    EXPECT_EQ(platform.getLastChoice(), ": text_exit_game_alert");
}

// Buttons 0 and 1 come from the message box (first button = positive); any
// other code only a Java side could send, so it goes to the export directly.
TEST_F(HostTest, AnswerTable) {
    for (const DialogAnswerCase& c : kDialogAnswerCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        // Each row starts afresh, or a quit, a box count or an opened link from the row before
        // would leak into this one. The platform is assigned anew and then handed to the director
        // again.
        stage::Director::getInstance()->reset();
        platform = stage::HeadlessPlatform();
        stage::Director::getInstance()->setPlatform(&platform);
        if (c.button == 0 || c.button == 1) {
            // The two numberings run opposite ways. The box counts buttons from the left, so 0 is
            // the positive one, while the dialog's own code for positive is 1.
            platform.setChoiceAnswer(c.button == 1 ? 0 : 1);
            CDialog::shared()->showYesNoDialog(c.id, "", "question", "yes", "no");
            ASSERT_EQ(platform.getChoiceCount(), 1);
        } else {
            // attach makes this thread the main one for the queue. A call to the export from here
            // is then handled at once, not queued.
            stage::MainThreadQueue::getInstance()->attach();
            Java_com_tav_tobble_UtilityHelper_nativeOnFinishDialog(nullptr, nullptr, 0, c.id, c.button);
        }
        // Delivers the queued answer of a shown box. On the direct route the answer has already
        // been acted on, and the step changes nothing that is checked.
        platform.step(1);
        EXPECT_EQ(ended(), c.quits);
        EXPECT_EQ(platform.getLastURL(), c.opensLink ? kTestDownloadLink : "");
    }
}

TEST_F(HostTest, AnswerArrivesInALaterFrameNotDuringTheCall) {
    platform.setChoiceAnswer(0);
    CDialog::shared()->showDialogExitGame();
    // showDialogExitGame has returned and the box has its answer, but the game runs on: the answer
    // is the one pending entry until the next frame.
    EXPECT_FALSE(ended());
    EXPECT_EQ(stage::MainThreadQueue::getInstance()->getPendingCount(), 1u);
    platform.step(1);
    EXPECT_TRUE(ended());
}

// A screen that asks its own questions hears every answer, its own ids and
// the canned ones, before CDialog acts on it.
TEST_F(HostTest, TheAnswerListenerHearsEveryAnswerFirst) {
    struct Recorder : DialogAnswerListener {
        void onDialogAnswer(int id, int button) override {
            answers.push_back({id, button});
            // Notes whether the game had ended at the moment of hearing. Each answer overwrites
            // it, so the value checked at the end belongs to the exit dialog, the one that does
            // quit.
            endedWhenHeard = stage::Director::getInstance()->isEnded();
        }
        std::vector<std::pair<int, int>> answers;
        // Starts at true, so the false expected later also proves that the listener was called.
        bool endedWhenHeard = true;
    } recorder;
    CDialog::shared()->setAnswerListener(&recorder);
    // Index 1 is the second button, which the listener receives as kButtonNegative.
    platform.setChoiceAnswer(1);
    CDialog::shared()->showYesNoDialog(20, "", "own question", "yes", "no");
    platform.step(1);
    EXPECT_FALSE(ended()) << "an id of its own makes CDialog do nothing";
    platform.setChoiceAnswer(0);
    CDialog::shared()->showDialogExitGame();
    platform.step(1);
    // The recorder is a local while CDialog is shared, so it has to be taken out before the
    // function ends and the pointer goes stale.
    CDialog::shared()->setAnswerListener(nullptr);
    EXPECT_EQ(recorder.answers,
              (std::vector<std::pair<int, int>>{{20, CDialog::kButtonNegative},
                                                {CDialog::kDialogExitGame, CDialog::kButtonPositive}}));
    EXPECT_FALSE(recorder.endedWhenHeard);
    EXPECT_TRUE(ended());
}

// The single button sits at index 0 and counts as positive, which for the maintenance id ends the
// game.
TEST_F(HostTest, OkDialogAnswersWithItsOneButton) {
    platform.setChoiceAnswer(0);
    CDialog::shared()->showOKDialog(CDialog::kDialogMaintain, "", "down for maintenance", "OK");
    platform.step(1);
    EXPECT_TRUE(ended());
}

TEST_F(HostTest, BoxThatCannotBeShownAnswersNothingAndLogsIt) {
    LogLines log;
    // -1 stands for a box that could not be shown. The three frames below give a late answer time
    // to turn up; none may.
    platform.setChoiceAnswer(-1);
    CDialog::shared()->showDialogMaintain("anything");
    platform.step(3);
    EXPECT_FALSE(ended());
    EXPECT_EQ(stage::MainThreadQueue::getInstance()->getPendingCount(), 0u);
    EXPECT_EQ(log.count("cannot be shown"), 1);
}

TEST_F(HostTest, AnswerFromAnotherThreadWaitsForTheNextFrame) {
    stage::MainThreadQueue::getInstance()->attach();
    std::thread ui([] { Java_com_tav_tobble_UtilityHelper_nativeOnFinishDialog(nullptr, nullptr, 0, 1, 1); });
    // The join comes before the checks, so the other thread has finished its call and the pending
    // count is settled.
    ui.join();
    EXPECT_FALSE(ended());
    EXPECT_EQ(stage::MainThreadQueue::getInstance()->getPendingCount(), 1u);
    platform.step(1);
    EXPECT_TRUE(ended());
}

TEST_F(HostTest, AnswerOnTheMainThreadActsAtOnce) {
    stage::MainThreadQueue::getInstance()->attach();
    // The counterpart of the test above: same export, but called on the attached thread, so the
    // game has ended without a frame step.
    Java_com_tav_tobble_UtilityHelper_nativeOnFinishDialog(nullptr, nullptr, 0, 3, 0);
    EXPECT_TRUE(ended());
}

TEST_F(HostTest, OnlyHttpAndHttpsLinksAreOpened) {
    struct Link {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case. A raw space or quote is refused even under
    // https, while the escaped %20 passes, and a scheme with nothing behind it is refused too.
    const Link links[] = {
        {"https://example.com/a?b=1&c=%20", true},
        {"HTTP://example.com/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"https://example.com/a b", false},
        {"https://example.com/\"quoted\"", false},
        {"https://", false},
        {"", false},
        {nullptr, false},
    };
    for (const Link& l : links) {
        SCOPED_TRACE(l.url ? l.url : "(null)");
        // A new platform per link, so an address opened earlier cannot be mistaken for this one.
        platform = stage::HeadlessPlatform();
        stage::Director::getInstance()->setPlatform(&platform);
        CDialog::shared()->openLink(l.url);
        // A null link is expected to open nothing, so the expected value here is never the null
        // pointer.
        EXPECT_EQ(platform.getLastURL(), l.opened ? l.url : "");
    }
}

TEST_F(HostTest, RefusedDownloadLinkOpensNothing) {
    LogLines log;
    GameConfig::shared()->setLink("file:///home/user/.ssh/id_rsa");
    // Calls the handler directly, with no box and no queue. The positive answer to the update
    // dialog opens the configured link, which here has a scheme that must be turned down.
    CDialog::shared()->processDialogCallback(CDialog::kDialogUpdateVersion, CDialog::kButtonPositive);
    EXPECT_EQ(platform.getLastURL(), "");
    EXPECT_FALSE(ended());
    EXPECT_EQ(log.count("refusing"), 1);
}

TEST_F(HostTest, WithoutTheJavaClassEveryCallDoesNothing) {
    // Takes all host methods away, so every look-up from here on fails.
    stage::JniHostTable::getInstance()->clear();
    LogLines log;
    platform.setChoiceAnswer(0);
    CDialog::shared()->showDialogExitGame();
    CDialog::shared()->showDialogMaintain("m");
    CDialog::shared()->showToastWithLongTime("t");
    CDialog::shared()->openLink("https://example.com/");
    platform.step(2);
    EXPECT_EQ(platform.getChoiceCount(), 0);
    EXPECT_EQ(platform.getLastURL(), "");
    EXPECT_FALSE(ended());
    // One line for each of the four calls: exit dialog, maintenance dialog, toast and link.
    EXPECT_EQ(log.count("no host method com/tav/tobble/UtilityHelper."), 4);
    // The closing line of the yes/no dialog follows only a look-up that worked.
    EXPECT_EQ(log.count("+++++++++++++CDialog::showYesNoDialog++++++++++++"), 1);
    EXPECT_EQ(log.count("----------------CDialog::showYesNoDialog-------------"), 0);
}

// The good case beside the test above, where the opening line was written without the closing one.
TEST_F(HostTest, YesNoDialogWritesBothDebugLinesAfterAGoodLookUp) {
    LogLines log;
    CDialog::shared()->showDialogExitGame();
    EXPECT_EQ(log.count("+++++++++++++CDialog::showYesNoDialog++++++++++++"), 1);
    EXPECT_EQ(log.count("----------------CDialog::showYesNoDialog-------------"), 1);
}
