#pragma once

#include <jni.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "jni/JniArg.h"
#include "jni/JniHostTable.h"
#include "jni/JniSignature.h"

namespace stage {

// A static method found by JniHelper::getStaticMethodInfo. With a Java VM it
// holds the thread's environment, a local reference to the class (released by
// JniHelper::deleteLocalRef) and the method id; on the desktop it holds the
// host table's method instead.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
    std::shared_ptr<const JniHostMethod> host;
    std::string signature;
};

// The bridge to the app's Java side: static methods looked up by class path,
// name and JNI signature and called with checked arguments. When a Java VM is
// set (JNI_OnLoad of the system library, or a test that starts one) every call
// goes through real JNI on the calling thread, attaching it if need be; when
// none is set the host table answers. Strings cross as UTF-16, so real UTF-8
// (characters outside the basic plane included) arrives intact either way. A
// failed look-up writes one warning line and answers false; the caller then
// does nothing.
class JniHelper {
public:
    // The Java VM to call; null goes back to the host table. Any thread.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // This thread's environment (attaching the thread when it is not yet, and
    // detaching it again when it ends), or null without a VM or on failure.
    static JNIEnv* getEnv();

    // Finds the static method. True fills `info`; false (one warning line, any
    // pending Java exception cleared) leaves it empty with nothing to release.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature);
    // Calls a method that answers nothing. False (one error line, no call) when
    // `args` do not fit the signature; false when Java throws (cleared, logged).
    static bool callStaticVoidMethod(const JniMethodInfo& info, std::initializer_list<JniArg> args = {});
    // Calls a method that answers a String and returns it as UTF-8: empty for a
    // Java null, for arguments that do not fit and when Java throws. The Java
    // string's local reference is released here.
    static std::string callStaticStringMethod(const JniMethodInfo& info, std::initializer_list<JniArg> args = {});
    // Releases the class reference of the look-up and empties `info`.
    static void deleteLocalRef(JniMethodInfo& info);

    // A new local Java string holding `utf8` (NewString over UTF-16), or null.
    static jstring newString(JNIEnv* env, std::string_view utf8);
    // The text of a Java string as UTF-8 (GetStringRegion); empty for null.
    static std::string toUtf8(JNIEnv* env, jstring text);

private:
    static bool invoke(const JniMethodInfo& info, std::initializer_list<JniArg> args, JniResult result,
                       std::string& out);
};

}  // namespace stage
