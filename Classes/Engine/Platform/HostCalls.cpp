/*
 * Registers one handler for each Java method in the host table, and implements the two that hosts
 * can share: opening a link and answering the device id. install() takes the remaining handlers
 * from the struct's fields, so a host fills those in before calling it. The toasts are fixed here
 * and differ only in how long they stay.
 */
#include "HostCalls.h"

#include <span>
#include <string>

#include "CDialog.h"
#include "DesktopDeviceId.h"
#include "GUI/Toast.h"
#include "JavaClasses.h"
#include "base/Log.h"
#include "io/FileUtils.h"
#include "jni/MainThreadQueue.h"
#include "run/Director.h"
#include "run/Platform.h"

std::string HostCalls::openLinkOnPlatform(std::span<const stage::JniArg> a) {
    const char* url = a[0].textOrEmpty();
    // The check comes before the platform is touched, so a refused link never reaches the system's
    // opener.
    if (!CDialog::isOpenableLink(url)) {
        stage::logAt(stage::LogLevel::kWarning, "UtilityHelper: refusing to open the link '%s'", url);
        return {};
    }
    stage::Platform* platform = stage::Director::getInstance()->getPlatform();
    // A missing platform and a failed opening end in the same warning; the caller gets an empty
    // string either way.
    if (!platform || !platform->openURL(url)) {
        stage::logAt(stage::LogLevel::kWarning, "UtilityHelper: cannot open the link '%s'", url);
    }
    return {};
}

std::string HostCalls::deviceIdOfWritableFolder(std::span<const stage::JniArg>) {
    // The value depends on the writable folder, so a different folder yields a different id.
    return DesktopDeviceId::get(stage::FileUtils::getInstance()->getWritablePath());
}

void HostCalls::install() const {
    namespace j = java_classes;
    using stage::JniArg;
    stage::JniHostTable* table = stage::JniHostTable::getInstance();
    stage::MainThreadQueue::getInstance()->attach();
    // Each entry is filed under class, method name and signature, the same constants JNIUtils uses
    // for its KedJNI lookups.
    table->add(j::kUtilityHelper, j::kShowYesNoDialog, j::kShowYesNoDialogSignature, showYesNoDialog);
    table->add(j::kUtilityHelper, j::kShowOkDialog, j::kShowOkDialogSignature, showOkDialog);
    table->add(j::kUtilityHelper, j::kShowLongToast, j::kOneStringSignature, [](std::span<const JniArg> a) {
        Toast::makeToast(kLongToastSeconds, a[0].textOrEmpty());
        // The Java method is void, but a handler must return a string, so an empty one is given.
        return std::string();
    });
    table->add(j::kUtilityHelper, j::kShowShortToast, j::kOneStringSignature, [](std::span<const JniArg> a) {
        Toast::makeToast(kShortToastSeconds, a[0].textOrEmpty());
        return std::string();
    });
    table->add(j::kUtilityHelper, j::kOpenLink, j::kOneStringSignature, openLink);
    table->add(j::kJNIConnection, j::kGetIMEI, j::kGetIMEISignature, getIMEI);
    table->add(j::kKedJNI, j::kShareFacebook, j::kNoArgumentSignature, shareFacebook);
    table->add(j::kKedJNI, j::kShowAdsFull, j::kNoArgumentSignature, showAdsFull);
}
