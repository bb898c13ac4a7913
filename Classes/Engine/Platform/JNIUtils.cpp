/*
 * Sends the play screen's share and advert requests to Java through one helper that looks up a
 * static method without arguments and calls it.
 */
#include "JNIUtils.h"

#include "JavaClasses.h"
#include "jni/JniHelper.h"

namespace {

void callKedJNI(const char* method) {
    stage::JniMethodInfo info;
    if (!stage::JniHelper::getStaticMethodInfo(info, java_classes::kKedJNI, method,
                                               java_classes::kNoArgumentSignature)) {
        return;
    }
    stage::JniHelper::callStaticVoidMethod(info);
    // Releases the reference obtained by the lookup, so repeated calls do not pile up local
    // references.
    stage::JniHelper::deleteLocalRef(info);
}

}  // namespace

void JNIUtils::shareFacebook() { callKedJNI(java_classes::kShareFacebook); }

void JNIUtils::showAdsFull() { callKedJNI(java_classes::kShowAdsFull); }
