#include "JniExports.h"

#include "CDialog.h"
#include "jni/JniHelper.h"
#include "jni/MainThreadQueue.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
    stage::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_tav_tobble_UtilityHelper_nativeOnFinishDialog(JNIEnv* env, jclass owner, jlong ignored,
                                                                              jint id, jint button) {
    stage::MainThreadQueue* queue = stage::MainThreadQueue::getInstance();
    if (queue->isMainThread()) {
        CDialog::shared()->processDialogCallback(id, button);
        return;
    }
    // Ending the director or opening a link from the Java UI thread would race
    // the frame loop.
    const int dialog = id;
    const int code = button;
    queue->post([dialog, code] { CDialog::shared()->processDialogCallback(dialog, code); });
}
}
