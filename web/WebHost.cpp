/*
 * Carries the game's host calls to the page's script and brings dialog answers back. install hands
 * the handlers to HostCalls; each returns an empty string, because none has a result to give at
 * once. Showing a dialog does not wait for the player: the answer comes later through
 * answerDialog, matched by the dialog's id.
 */
#include "WebHost.h"

#include <span>

#include "GameClient.h"
#include "Platform/CDialog.h"
#include "Platform/HostCalls.h"
#include "Platform/JniExports.h"
#include "Replay.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "jni/JniHostTable.h"
#include "jni/MainThreadQueue.h"
#include "run/Director.h"
#include "run/Platform.h"

extern "C" {
// From tobble_web.js.
void tobble_web_show_dialog(int id, const char* title, const char* message, const char* positive, const char* negative);
void tobble_web_share_file(const char* path, const char* name, const char* replayCode);
}

namespace {

using stage::JniArg;

// Expects five arguments: title, message, the two labels, then the id.
std::string showYesNoDialog(std::span<const JniArg> a) {
    tobble_web_show_dialog(static_cast<int>(a[4].number), a[0].textOrEmpty(), a[1].textOrEmpty(), a[2].textOrEmpty(),
                           a[3].textOrEmpty());
    return {};
}

// With only one label the id moves up to index 3, and the negative label is passed as null, not as
// an empty text.
std::string showOkDialog(std::span<const JniArg> a) {
    tobble_web_show_dialog(static_cast<int>(a[3].number), a[0].textOrEmpty(), a[1].textOrEmpty(), a[2].textOrEmpty(),
                           nullptr);
    return {};
}

std::string shareFacebook(std::span<const JniArg>) {
    const std::string path = stage::FileUtils::getInstance()->getWritablePath() + GameClient::kScreenshotFile;
    // Without a screenshot the page is not called at all; the only trace is the warning.
    if (!stage::FileUtils::getInstance()->isFileExist(path)) {
        stage::logAt(stage::LogLevel::kWarning, "KedJNI: no screenshot to share at %s", path.c_str());
        return {};
    }
    // The share comes after the new run has begun: the run shared is the one before it.
    tobble_web_share_file(path.c_str(), "tobble.png", Replay::shared()->getLastRunCode().c_str());
    return {};
}

std::string showAdsFull(std::span<const JniArg>) {
    stage::logAt(stage::LogLevel::kInfo, "KedJNI: a full-screen advert was asked for; the web page shows none");
    return {};
}

}  // namespace

void WebHost::install() {
    HostCalls{.showYesNoDialog = showYesNoDialog,
              .showOkDialog = showOkDialog,
              .shareFacebook = shareFacebook,
              .showAdsFull = showAdsFull}
        .install();
}

void WebHost::answerDialog(int id, int button) {
    // Index 0 gives the positive code and every other index the negative one.
    const int code = button == 0 ? CDialog::kButtonPositive : CDialog::kButtonNegative;
    // The id and code are captured by value because the lambda runs after this function has
    // returned.
    stage::MainThreadQueue::getInstance()->post(
        [id, code] { Java_com_tav_tobble_UtilityHelper_nativeOnFinishDialog(nullptr, nullptr, 0, id, code); });
}
