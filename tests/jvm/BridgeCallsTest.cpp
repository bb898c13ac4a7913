/*
 * Checks that the native dialog, sharing, advert and device id calls arrive in Java with the right
 * class, method, descriptor and arguments. A test makes a call on the C++ side, then reads what
 * the Java side recorded and compares it field by field or as a whole. The record grows with each
 * call, so tests that make several rounds clear it in between. Strings are checked in both
 * directions, including null and characters that need two UTF-16 units.
 */
#include <climits>
#include <functional>

#include "Data/GameUtility.h"
#include "JvmFixture.h"
#include "Platform/CDialog.h"
#include "Platform/JNIUtils.h"

namespace {

constexpr const char* kHelper = "com/tav/tobble/UtilityHelper";
// Four strings and a long, returning void. The id travels last, as the long J.
constexpr const char* kYesNo = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V";
constexpr const char* kOk = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V";
constexpr const char* kOneString = "(Ljava/lang/String;)V";

struct CallCase {
    const char* name;
    std::function<void()> call;
    jvmtest::Call expected;  // class path, method, descriptor, arguments
};

// Expected texts come from the strings file, so rewording them does not break the table. A lookup
// that merely returned its key would match on both sides, which is why the test also compares one
// text with its key.
std::string text(const char* key) { return localizedString(key, ""); }

}  // namespace

TEST_F(JvmTest, EveryCallReachesItsJavaMethodWithItsArguments) {
    CDialog* dialog = CDialog::shared();
    // Null texts are expected to arrive as empty strings. The canned dialogs carry fixed ids: 0
    // for the connection error, 1 for exit, 2 for the update and 3 for maintenance.
    const CallCase cases[] = {
        {"yes/no",
         [=] { dialog->showYesNoDialog(7, "Title", "Message", "Yes", "No"); },
         {kHelper, "showYesNoDialog", kYesNo, "Title", "Message", "Yes", "No", "7"}},
        {"yes/no with null texts",
         [=] { dialog->showYesNoDialog(1, nullptr, "m", nullptr, "n"); },
         {kHelper, "showYesNoDialog", kYesNo, "", "m", "", "n", "1"}},
        {"ok", [=] { dialog->showOKDialog(12, "T", "M", "B"); }, {kHelper, "showOkDialog", kOk, "T", "M", "B", "12"}},
        {"long toast", [=] { dialog->showToastWithLongTime("long"); }, {kHelper, "showLongToast", kOneString, "long"}},
        {"short toast",
         [=] { dialog->showToastWithShortTime("short"); },
         {kHelper, "showShortToast", kOneString, "short"}},
        {"link",
         [=] { dialog->openLink("https://example.com/a?b=1"); },
         {kHelper, "openLink", kOneString, "https://example.com/a?b=1"}},
        {"connection error",
         [=] { dialog->showDialogConnectionError(); },
         {kHelper, "showYesNoDialog", kYesNo, "", text("txt_cant_connect_to_server"), text("text_try_cmd"),
          text("text_exit_game_cmd"), "0"}},
        {"exit game",
         [=] { dialog->showDialogExitGame(); },
         {kHelper, "showYesNoDialog", kYesNo, "", text("text_exit_game_alert"), text("text_exit_game_cmd"),
          text("text_btn_back"), "1"}},
        {"update version",
         [=] { dialog->showDialogUpdateVersion(); },
         {kHelper, "showYesNoDialog", kYesNo, "", text("text_update_version_alert"), text("text_update"),
          text("text_exit_game_cmd"), "2"}},
        {"maintenance",
         [=] { dialog->showDialogMaintain("Bảo trì"); },
         {kHelper, "showOkDialog", kOk, "", "Bảo trì", "OK", "3"}},
        {"share", [] { JNIUtils::shareFacebook(); }, {"com/tav/dorrik/KedJNI", "shareFacebook", "()V"}},
        {"advert", [] { JNIUtils::showAdsFull(); }, {"com/tav/dorrik/KedJNI", "showAdsFull", "()V"}},
        {"device id", [] { GameUtility::getIMEI(); }, {"com/tav/jni/JNIConnection", "getIMEI", "()Ljava/lang/String;"}},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        jvmtest::clearCalls(env);
        c.call();
        // Checked before the record is read, because most JNI functions must not be called while
        // an exception is pending.
        EXPECT_FALSE(env->ExceptionCheck());
        const std::vector<jvmtest::Call> calls = jvmtest::recordedCalls(env);
        // Exactly one call: a second one, or none, stops the test before calls[0] is read.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], c.expected);
    }
    // The canned texts are the strings file's, not the keys.
    EXPECT_NE(text("text_exit_game_alert"), "text_exit_game_alert");
    EXPECT_FALSE(ended());
}

// Java takes the id as a 64-bit long, so the sign has to be extended. If -1 were widened as
// unsigned, it would arrive as 4294967295.
TEST_F(JvmTest, IdsAreWidenedToSixtyFourBitsWithTheirSign) {
    for (int id : {0, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(id);
        jvmtest::clearCalls(env);
        CDialog::shared()->showYesNoDialog(id, "", "", "", "");
        CDialog::shared()->showOKDialog(id, "", "", "");
        const std::vector<jvmtest::Call> calls = jvmtest::recordedCalls(env);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].back(), std::to_string(id));
        EXPECT_EQ(calls[1].back(), std::to_string(id));
    }
}

// None of these addresses may cause a Java call, whereas the https link in the table above goes
// through. The record is not cleared here, so the test relies on starting with an empty one.
TEST_F(JvmTest, RefusedLinkNeverReachesJava) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", ""}) {
        CDialog::shared()->openLink(url);
    }
    EXPECT_TRUE(jvmtest::recordedCalls(env).empty());
}

TEST_F(JvmTest, DeviceIdIsTheJavaString) {
    const std::u16string java = u"imei-35-🎾-𝄞-漢";
    // NewString() takes a count of UTF-16 units rather than a terminated string, and java.size()
    // is that count: the tennis ball and the clef take two units each.
    jstring value = env->NewString(reinterpret_cast<const jchar*>(java.data()), static_cast<jsize>(java.size()));
    ASSERT_TRUE(jvmtest::callStatic(env, "com/tav/jni/JNIConnection", "setImei", "(Ljava/lang/String;)V", value));
    env->DeleteLocalRef(value);
    EXPECT_EQ(GameUtility::getIMEI(), "imei-35-🎾-𝄞-漢");
    // getIMEI() also leaves its result in the static field.
    EXPECT_EQ(GameUtility::imei, "imei-35-🎾-𝄞-漢");
    // A null Java string must come back as empty text and replace the earlier value.
    ASSERT_TRUE(jvmtest::callStatic(env, "com/tav/jni/JNIConnection", "setImei", "(Ljava/lang/String;)V", nullptr));
    EXPECT_EQ(GameUtility::getIMEI(), "");
}

// The bridge sends UTF-16, so a character outside the basic plane arrives as
// one surrogate pair, not as the two three-byte halves of modified UTF-8.
TEST_F(JvmTest, StringsOutsideTheBasicPlaneArriveIntact) {
    CDialog::shared()->showToastWithShortTime("Đã lưu 🎾 𝄞 ✓");
    CDialog::shared()->showYesNoDialog(5, "🏆 Kỷ lục", "Điểm: 42 🎉", "Chia sẻ 📤", "Thoát");
    const std::vector<jvmtest::Call> calls = jvmtest::recordedCalls(env);
    ASSERT_EQ(calls.size(), 2u);
    // The indexes are the call and then the field. Fields 0 to 2 are class, method and descriptor,
    // so 3 is the first argument. Comparing UTF-16 text shows surrogate pairs as Java received
    // them.
    EXPECT_EQ(jvmtest::recordedField(env, 0, 3), u"Đã lưu 🎾 𝄞 ✓");
    EXPECT_EQ(jvmtest::recordedField(env, 1, 3), u"🏆 Kỷ lục");
    EXPECT_EQ(jvmtest::recordedField(env, 1, 4), u"Điểm: 42 🎉");
    EXPECT_EQ(jvmtest::recordedField(env, 1, 5), u"Chia sẻ 📤");
    EXPECT_EQ(jvmtest::recordedField(env, 1, 6), u"Thoát");
}

// The failing call is recorded as well, so two entries are expected. Its exception has to be
// cleared before the next call, or that one would run with an exception pending.
TEST_F(JvmTest, JavaExceptionIsClearedAndTheGameGoesOn) {
    jvmtest::failNextCall(env);
    JNIUtils::shareFacebook();
    EXPECT_FALSE(env->ExceptionCheck());
    JNIUtils::showAdsFull();
    const std::vector<jvmtest::Call> calls = jvmtest::recordedCalls(env);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1][1], "showAdsFull");
}
