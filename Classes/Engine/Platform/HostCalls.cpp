#include "HostCalls.h"

#include <span>
#include <string>

#include "GUI/Toast.h"
#include "JavaClasses.h"
#include "jni/MainThreadQueue.h"

void HostCalls::install() const {
    namespace j = java_classes;
    using stage::JniArg;
    stage::JniHostTable* table = stage::JniHostTable::getInstance();
    stage::MainThreadQueue::getInstance()->attach();
    table->add(j::kUtilityHelper, j::kShowYesNoDialog, j::kShowYesNoDialogSignature, showYesNoDialog);
    table->add(j::kUtilityHelper, j::kShowOkDialog, j::kShowOkDialogSignature, showOkDialog);
    table->add(j::kUtilityHelper, j::kShowLongToast, j::kOneStringSignature, [](std::span<const JniArg> a) {
        Toast::makeToast(kLongToastSeconds, a[0].textOrEmpty());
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
