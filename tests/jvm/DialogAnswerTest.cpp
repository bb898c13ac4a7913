/*
 * Sends dialog answers from Java into the native code and checks whether the director ends and
 * which Java calls follow. An answer arrives by a direct call on this thread, through the double's
 * automatic answer while a dialog is shown, or from another Java thread, in which case it waits in
 * the main thread queue. The director and the Java call log outlive a table row, so the loops
 * reset both before the next one.
 */
#include "JvmFixture.h"
#include "Platform/CDialog.h"

namespace {

constexpr const char* kHelper = "com/tav/tobble/UtilityHelper";

}  // namespace

// Each answer comes from Java through the native method the JVM bound by its
// exported name.
TEST_F(JvmTest, AnswerTable) {
    for (const DialogAnswerCase& c : kDialogAnswerCases) {
        SCOPED_TRACE(::testing::PrintToString(c));
        stage::Director::getInstance()->reset();
        stage::Director::getInstance()->setPlatform(&platform);
        // With this thread attached, an answer given on it takes effect before callStatic returns,
        // so the checks below need no frame step.
        stage::MainThreadQueue::getInstance()->attach();
        jvmtest::clearCalls(env);
        ASSERT_TRUE(jvmtest::callStatic(env, kHelper, "answer", "(II)V", c.id, c.button));
        EXPECT_EQ(ended(), c.quits);
        const std::vector<jvmtest::Call> calls = jvmtest::recordedCalls(env);
        if (c.opensLink) {
            ASSERT_EQ(calls.size(), 1u);
            // Compares the whole record: class path, method, descriptor and the one argument.
            EXPECT_EQ(calls[0], (jvmtest::Call{kHelper, "openLink", "(Ljava/lang/String;)V", kTestDownloadLink}));
        } else {
            EXPECT_TRUE(calls.empty());
        }
    }
}

TEST_F(JvmTest, ShownDialogIsAnsweredWithItsOwnId) {
    struct Case {
        const char* name;
        void (*show)();
        int id;
        int button;
        bool quits;
    };
    const Case cases[] = {
        {"exit, leave", [] { CDialog::shared()->showDialogExitGame(); }, 1, 1, true},
        {"exit, back", [] { CDialog::shared()->showDialogExitGame(); }, 1, 0, false},
        {"connection, leave", [] { CDialog::shared()->showDialogConnectionError(); }, 0, 0, true},
        {"connection, retry", [] { CDialog::shared()->showDialogConnectionError(); }, 0, 1, false},
        {"maintenance", [] { CDialog::shared()->showDialogMaintain("later"); }, 3, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage::Director::getInstance()->reset();
        stage::Director::getInstance()->setPlatform(&platform);
        // The Java double now presses this button as soon as a dialog is shown, so one show call
        // makes the full round trip.
        setAutoAnswer(c.button);
        jvmtest::clearCalls(env);
        c.show();
        EXPECT_EQ(ended(), c.quits);
        const std::vector<jvmtest::Call> calls = jvmtest::recordedCalls(env);
        ASSERT_EQ(calls.size(), 1u);
        // The id is the last recorded argument, kept as text: the exit dialog ends in "1", the
        // connection dialog in "0".
        EXPECT_EQ(calls[0].back(), std::to_string(c.id));
    }
}

TEST_F(JvmTest, UpdateAnswerOpensTheDownloadLink) {
    setAutoAnswer(1);
    CDialog::shared()->showDialogUpdateVersion();
    const std::vector<jvmtest::Call> calls = jvmtest::recordedCalls(env);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0][1], "showYesNoDialog");
    EXPECT_EQ(calls[1], (jvmtest::Call{kHelper, "openLink", "(Ljava/lang/String;)V", kTestDownloadLink}));
    EXPECT_FALSE(ended());
}

// The phone's UI thread answers off the frame loop; the answer waits for the
// next frame and then acts on the main thread.
TEST_F(JvmTest, AnswerFromAnotherJavaThreadRunsAtTheNextFrame) {
    stage::MainThreadQueue::getInstance()->attach();
    ASSERT_TRUE(jvmtest::callStatic(env, kHelper, "answerOnOtherThread", "(II)V", 1, 1));
    EXPECT_FALSE(ended());
    // Checked before any frame runs: the answer has reached the queue but has not acted.
    EXPECT_EQ(stage::MainThreadQueue::getInstance()->getPendingCount(), 1u);
    platform.step(1);
    EXPECT_TRUE(ended());

    // The first half ended the director, so the second half needs a fresh one.
    stage::Director::getInstance()->reset();
    stage::Director::getInstance()->setPlatform(&platform);
    stage::MainThreadQueue::getInstance()->attach();
    ASSERT_TRUE(jvmtest::callStatic(env, kHelper, "answerOnOtherThread", "(II)V", 2, 1));
    EXPECT_TRUE(jvmtest::recordedCalls(env).empty());
    platform.step(1);
    // The link was opened from the main thread, through the main thread's JNI environment.
    ASSERT_EQ(jvmtest::recordedCalls(env).size(), 1u);
    EXPECT_EQ(jvmtest::recordedCalls(env)[0][1], "openLink");
}
