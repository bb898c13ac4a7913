#include "Data/GameUtility.h"
#include "JvmFixture.h"
#include "Platform/CDialog.h"
#include "Platform/JNIUtils.h"
#include "support/LogLines.h"

// A JVM whose class path has none of the app's classes: every look-up fails
// in Java, and the calls must do nothing and leave no exception pending.
using JvmWithoutClassesTest = JvmTestBase<jvmtest::ClassPath::kEmpty>;

TEST_F(JvmWithoutClassesTest, EveryCallDoesNothing) {
    LogLines log;
    GameUtility::imei = "stale";
    EXPECT_EQ(GameUtility::getIMEI(), "");
    EXPECT_EQ(GameUtility::imei, "");
    EXPECT_FALSE(env->ExceptionCheck());
    CDialog* dialog = CDialog::shared();
    dialog->showDialogExitGame();
    dialog->showDialogMaintain("m");
    dialog->showToastWithLongTime("t");
    dialog->showToastWithShortTime("t");
    dialog->openLink("https://example.com/");
    JNIUtils::shareFacebook();
    JNIUtils::showAdsFull();
    EXPECT_FALSE(env->ExceptionCheck());
    platform.step(2);
    EXPECT_FALSE(ended());
    EXPECT_EQ(log.count("JniHelper: class com/tav/tobble/UtilityHelper not found"), 5);
    EXPECT_EQ(log.count("JniHelper: class com/tav/dorrik/KedJNI not found"), 2);
    EXPECT_EQ(log.count("JniHelper: class com/tav/jni/JNIConnection not found"), 1);
    EXPECT_EQ(log.count("----------------CDialog::showYesNoDialog-------------"), 0);
}
