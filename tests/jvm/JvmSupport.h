#pragma once

// The process's one Java VM for the bridge tests, started through the JNI
// invocation API from the JDK's libjvm.so, plus raw JNI helpers that read what
// the Java doubles recorded without going through the bridge under test.

#include <jni.h>

#include <string>
#include <vector>

namespace jvmtest {

// Which classes the JVM can find: the app's Java doubles, or none of them.
enum class ClassPath { kDoubles, kEmpty };

// Starts the JVM on first use (one per process), loads the system library into
// it with System.load (so its JNI_OnLoad runs and the JVM binds its native
// methods) and answers this thread's environment. Null with `why` when the
// JVM cannot start or already runs with the other class path.
JNIEnv* startJvm(ClassPath classPath, std::string* why);
// Whether this process's JVM already runs with the other class path.
bool runsWithOther(ClassPath classPath);
// The JVM started here, or null.
JavaVM* javaVM();
// How many JNI misuse warnings the JVM's own checks (-Xcheck:jni) wrote so far.
int jniWarnings();

// One recorded call: class path, method, JNI descriptor, then the arguments.
using Call = std::vector<std::string>;
std::vector<Call> recordedCalls(JNIEnv* env);
// The raw UTF-16 of one recorded field.
std::u16string recordedField(JNIEnv* env, int call, int field);
void clearCalls(JNIEnv* env);
void failNextCall(JNIEnv* env);

// Calls a static method of a test double directly; false when it threw.
bool callStatic(JNIEnv* env, const char* classPath, const char* method, const char* signature, ...);

}  // namespace jvmtest
