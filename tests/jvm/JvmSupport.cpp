/*
 * Starts the process's JVM, loads the native library into it and offers raw JNI helpers for the
 * tests. startJvm has to succeed first, because the other helpers work on the environment it
 * returns. The helpers look up a static Java method through findStatic, call it, and clear or test
 * for exceptions as they go. Recorded calls are read back one entry at a time from the Java call
 * log, while the JVM's own printed output is gathered in a string that jniWarnings searches.
 */
#include "JvmSupport.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "jni/Utf16.h"

namespace jvmtest {

namespace {

JavaVM* vm = nullptr;
// Has a meaning only once vm is set, which is why runsWithOther tests vm first.
ClassPath started = ClassPath::kDoubles;

// The JVM can print from its own threads while a test is counting warnings.
std::mutex outputMutex;
std::string output;  // everything the JVM printed, guarded by outputMutex

// The JVM's printing, copied to standard error and kept for jniWarnings.
jint JNICALL keepOutput(FILE* stream, const char* format, va_list args) {
    char buffer[1024];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::fputs(buffer, stderr);
    std::lock_guard<std::mutex> lock(outputMutex);
    output += buffer;
    return written;
}

std::u16string units(JNIEnv* env, jstring text) {
    // A marker keeps a recorded null apart from an empty string.
    if (!text) return u"<null>";
    const jsize length = env->GetStringLength(text);
    std::u16string out(static_cast<size_t>(length), u'\0');
    const jchar* chars = env->GetStringChars(text, nullptr);
    for (jsize i = 0; i < length; ++i) out[static_cast<size_t>(i)] = static_cast<char16_t>(chars[i]);
    env->ReleaseStringChars(text, chars);
    return out;
}

// FindClass and GetStaticMethodID with the exception checks JNI asks for.
bool findStatic(JNIEnv* env, const char* classPath, const char* method, const char* signature, jclass& owner,
                jmethodID& id) {
    // On success the caller owns the local reference in owner and has to delete it; on failure
    // nothing is left to release. A pending exception is cleared at once, since most JNI calls are
    // not allowed while one is pending.
    owner = env->FindClass(classPath);
    if (env->ExceptionCheck() || !owner) {
        env->ExceptionClear();
        return false;
    }
    id = env->GetStaticMethodID(owner, method, signature);
    if (env->ExceptionCheck() || !id) {
        env->ExceptionClear();
        env->DeleteLocalRef(owner);
        return false;
    }
    return true;
}

jobjectArray entry(JNIEnv* env, int index) {
    jclass log;
    jmethodID get;
    if (!findStatic(env, "com/tav/testing/CallLog", "entry", "(I)[Ljava/lang/String;", log, get)) return nullptr;
    auto fields = static_cast<jobjectArray>(env->CallStaticObjectMethod(log, get, index));
    env->DeleteLocalRef(log);
    return env->ExceptionCheck() ? nullptr : fields;
}

}  // namespace

bool runsWithOther(ClassPath classPath) { return vm && started != classPath; }

JavaVM* javaVM() { return vm; }

int jniWarnings() {
    std::lock_guard<std::mutex> lock(outputMutex);
    int count = 0;
    // Each search resumes one character after the last match, so two warnings in the output count
    // as 2.
    for (size_t at = output.find("WARNING in native method"); at != std::string::npos;
         at = output.find("WARNING in native method", at + 1)) {
        ++count;
    }
    return count;
}

JNIEnv* startJvm(ClassPath classPath, std::string* why) {
    if (vm) {
        if (classPath != started) {
            *why = "the JVM of this process runs with the other class path; run this test in a process of its own";
            return nullptr;
        }
        JNIEnv* env = nullptr;
        // A JNIEnv belongs to one thread, so the environment is asked for anew instead of being
        // kept from the first start.
        vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        return env;
    }
    const std::string path =
        std::string("-Djava.class.path=") + (classPath == ClassPath::kDoubles ? TOBBLE_JVM_CLASSES : "/nonexistent");
    // -Xcheck:jni: the JVM checks every JNI call the bridge makes and reports misuse.
    std::string optionTexts[] = {path,   "-Xmx64m",     "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1",
                                 "-Xrs", "-Xcheck:jni", "vfprintf"};
    constexpr int kOptions = 7;
    JavaVMOption options[kOptions];
    // The options point into optionTexts, so those strings must stay unchanged until
    // JNI_CreateJavaVM returns.
    for (int i = 0; i < kOptions; ++i) options[i] = {optionTexts[i].data(), nullptr};
    // The hook goes with "vfprintf", which must therefore stay last, here at index 6. A new option
    // goes before it and raises kOptions.
    options[kOptions - 1].extraInfo = reinterpret_cast<void*>(&keepOutput);
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = kOptions;
    args.options = options;
    // An option the JVM does not know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        // Leaves the state as not started, so javaVM() answers null and a later call tries again.
        vm = nullptr;
        *why = "JNI_CreateJavaVM failed";
        return nullptr;
    }
    started = classPath;
    // As the app does: a class of the app's own loader loads the library, so
    // the JVM binds that loader's native methods to its exports. Without the
    // app's classes the boot loader loads it (JNI_OnLoad still runs).
    jstring library = env->NewStringUTF(TOBBLE_SYSTEM_LIBRARY);
    const bool loaded = classPath == ClassPath::kDoubles
                            ? callStatic(env, "com/tav/testing/NativeLibrary", "load", "(Ljava/lang/String;)V", library)
                            : callStatic(env, "java/lang/System", "load", "(Ljava/lang/String;)V", library);
    env->DeleteLocalRef(library);
    if (!loaded) {
        *why = "loading the system library into the JVM failed";
        return nullptr;
    }
    return env;
}

std::vector<Call> recordedCalls(JNIEnv* env) {
    jclass log;
    jmethodID count;
    if (!findStatic(env, "com/tav/testing/CallLog", "count", "()I", log, count)) return {};
    const jint calls = env->CallStaticIntMethod(log, count);
    env->DeleteLocalRef(log);
    if (env->ExceptionCheck()) return {};
    std::vector<Call> out;
    for (jint i = 0; i < calls; ++i) {
        jobjectArray fields = entry(env, i);
        // An entry that cannot be read ends the list; the calls read so far are still returned.
        if (!fields) break;
        Call call;
        const jsize length = env->GetArrayLength(fields);
        for (jsize k = 0; k < length; ++k) {
            auto field = static_cast<jstring>(env->GetObjectArrayElement(fields, k));
            if (env->ExceptionCheck()) break;
            // Goes through UTF-16 because GetStringUTFChars gives modified UTF-8, which writes
            // characters beyond U+FFFF as two surrogates of three bytes each.
            call.push_back(stage::utf16ToUtf8(units(env, field)));
            // Released per field, so a long log does not pile up local references.
            env->DeleteLocalRef(field);
        }
        env->DeleteLocalRef(fields);
        out.push_back(call);
    }
    return out;
}

std::u16string recordedField(JNIEnv* env, int call, int field) {
    jobjectArray fields = entry(env, call);
    if (!fields) return u"<no call>";
    auto text = static_cast<jstring>(env->GetObjectArrayElement(fields, field));
    if (env->ExceptionCheck()) return u"<no field>";
    std::u16string out = units(env, text);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(fields);
    return out;
}

void clearCalls(JNIEnv* env) { callStatic(env, "com/tav/testing/CallLog", "clear", "()V"); }

void failNextCall(JNIEnv* env) { callStatic(env, "com/tav/testing/CallLog", "failNextCall", "()V"); }

bool callStatic(JNIEnv* env, const char* classPath, const char* method, const char* signature, ...) {
    jclass owner;
    jmethodID id;
    if (!findStatic(env, classPath, method, signature, owner, id)) return false;
    va_list args;
    va_start(args, signature);
    // The variable arguments are read by the JNI descriptor, so they must match it: "(II)V" takes
    // two ints. Only methods returning void fit this call.
    env->CallStaticVoidMethodV(owner, id, args);
    va_end(args);
    env->DeleteLocalRef(owner);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        // Cleared after printing, so the caller can go on using the environment.
        env->ExceptionClear();
        return false;
    }
    return true;
}

}  // namespace jvmtest
