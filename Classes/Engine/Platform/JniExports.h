#pragma once

#include <jni.h>

// What the system library exports to the Java side.
extern "C" {

// Called by the Java VM when it loads the library: the bridge calls Java
// through `vm` from then on. Answers the JNI version the library needs.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

// The answer of a dialog shown by CDialog: `id` is the dialog's, `button` 1
// for the positive and 0 for the negative button; the first number is ignored.
// On the main thread it goes straight to CDialog::processDialogCallback; from
// any other thread it is queued and runs at the start of the next frame.
JNIEXPORT void JNICALL Java_com_tav_tobble_UtilityHelper_nativeOnFinishDialog(JNIEnv* env, jclass owner, jlong ignored,
                                                                              jint id, jint button);
}
