#include "DesktopHost.h"

#include <span>
#include <utility>

#include "CDialog.h"
#include "GUI/Toast.h"
#include "HostCalls.h"
#include "JavaClasses.h"
#include "JniExports.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "jni/JniHostTable.h"
#include "jni/MainThreadQueue.h"
#include "run/Director.h"
#include "run/Platform.h"

namespace {

using stage::JniArg;

DesktopHost::ShareWords gShareWords;

std::string said(const std::function<std::string()>& words) { return words ? words() : std::string(); }

stage::Platform* platform() { return stage::Director::getInstance()->getPlatform(); }

// Shows the box now and hands its answer to the native callback at the start
// of the next frame, as the phone's UI thread would.
void askAndAnswer(int64_t id, const char* title, const char* message, const char* const* buttons, int count) {
    stage::Platform* target = platform();
    // Without a platform the answer is -1, the same as for a box that cannot be shown, so both
    // cases take the warning path below and no callback is posted.
    const int chosen = target ? target->showChoiceBox(title, message, buttons, count) : -1;
    if (chosen < 0) {
        stage::logAt(stage::LogLevel::kWarning, "UtilityHelper: dialog %lld cannot be shown; it answers nothing",
                     static_cast<long long>(id));
        return;
    }
    // The first button is the positive one.
    const int code = chosen == 0 ? CDialog::kButtonPositive : CDialog::kButtonNegative;
    // The id travels as a 64-bit number, but the native callback takes a jint, so it is narrowed
    // here.
    const auto dialog = static_cast<jint>(id);
    stage::MainThreadQueue* queue = stage::MainThreadQueue::getInstance();
    queue->attach();
    // Posting instead of calling lets the code that asked for the dialog return before its answer
    // is processed. The lambda holds plain copies, as this function's locals are gone by then; the
    // null environment and owner are fine because the callback uses neither.
    queue->post(
        [dialog, code] { Java_com_tav_tobble_UtilityHelper_nativeOnFinishDialog(nullptr, nullptr, 0, dialog, code); });
}

std::string showYesNoDialog(std::span<const JniArg> a) {
    // The arguments follow the Java signature: title, message, positive label, negative label,
    // then the dialog id.
    const char* buttons[] = {a[2].textOrEmpty(), a[3].textOrEmpty()};
    askAndAnswer(a[4].number, a[0].textOrEmpty(), a[1].textOrEmpty(), buttons, 2);
    return {};
}

std::string showOkDialog(std::span<const JniArg> a) {
    // With a single button the only index is 0, so a shown box answers positive.
    const char* buttons[] = {a[2].textOrEmpty()};
    askAndAnswer(a[3].number, a[0].textOrEmpty(), a[1].textOrEmpty(), buttons, 1);
    return {};
}

std::string shareFacebook(std::span<const JniArg>) {
    const std::string path = stage::FileUtils::getInstance()->getWritablePath() + DesktopHost::kScreenshotFile;
    const std::string message = DesktopHost::shareMessage(path);
    stage::logAt(stage::LogLevel::kInfo, "KedJNI: %s", message.c_str());
    // A modal box would stop the game until it is answered; the phone's share
    // sheet does not, and neither does a toast. The screen names the file; the
    // log above keeps the whole path.
    const std::string shown = DesktopHost::shareMessage(path, DesktopHost::kScreenshotFile);
    Toast::makeToast(DesktopHost::kLongToastSeconds, shown.c_str());
    return {};
}

std::string showAdsFull(std::span<const JniArg>) {
    stage::logAt(stage::LogLevel::kInfo, "KedJNI: a full-screen advert was asked for; the desktop shows none");
    return {};
}

}  // namespace

std::string DesktopHost::shareMessage(const std::string& path) { return shareMessage(path, path); }

std::string DesktopHost::shareMessage(const std::string& path, const std::string& shownAs) {
    if (!stage::FileUtils::getInstance()->isFileExist(path)) return said(gShareWords.missing) + shownAs;
    return said(gShareWords.saved) + shownAs;
}

void DesktopHost::install(ShareWords words) {
    gShareWords = std::move(words);
    HostCalls{.showYesNoDialog = showYesNoDialog,
              .showOkDialog = showOkDialog,
              .shareFacebook = shareFacebook,
              .showAdsFull = showAdsFull}
        .install();
}

void DesktopHost::uninstall() {
    // Removal goes by whole class, so it also drops methods that other code registered under these
    // three names.
    stage::JniHostTable* table = stage::JniHostTable::getInstance();
    table->removeClass(java_classes::kUtilityHelper);
    table->removeClass(java_classes::kJNIConnection);
    table->removeClass(java_classes::kKedJNI);
}
