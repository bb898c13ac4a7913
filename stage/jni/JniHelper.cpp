/*
 * Looks up and calls static Java methods from C++. getStaticMethodInfo() fills a JniMethodInfo
 * either from the host table, when no Java VM is set, or through JNI. Both call functions pass
 * that info to invoke(), which checks the arguments against the signature, converts them, makes
 * the call and releases the references it created. getEnv() supplies the environment of the
 * current thread, attaching it if needed. The VM pointer is shared by all threads, and the
 * attachment record belongs to each thread. The caller ends with deleteLocalRef().
 */
#include "jni/JniHelper.h"

#include <atomic>
#include <climits>
#include <vector>

#include "base/Log.h"
#include "jni/Utf16.h"

namespace stage {

namespace {

// Atomic because getEnv() may run on one thread while another sets the pointer.
std::atomic<JavaVM*> javaVM{nullptr};

// Detaches, when the thread ends, a thread that getEnv attached; threads that
// were attached already (Java's own, the VM's creator) are left alone.
struct ThreadAttachment {
    // Stays null unless getEnv() attached this thread, and then the destructor does nothing.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment attachment;

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
    // Most JNI functions must not be called while an exception is pending, so it is cleared before
    // further work. ExceptionDescribe prints it first, since clearing discards the details.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { javaVM.store(vm); }

JavaVM* JniHelper::getJavaVM() { return javaVM.load(); }

// A JNIEnv is valid just on its own thread, so the result must not be handed to another one. The
// first call on a native thread attaches it; later calls there find it attached and return at the
// JNI_OK test.
JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
            // Recorded only after a successful attach, so the thread's end detaches exactly what
            // was attached here.
            attachment.vm = vm;
            return env;
        }
        logAt(LogLevel::kError, "JniHelper: cannot attach this thread to the Java VM");
        return nullptr;
    }
    logAt(LogLevel::kError, "JniHelper: no JNI environment (GetEnv answered %d)", static_cast<int>(state));
    return nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* method,
                                    const char* signature) {
    // The info is reset without releasing a class reference it may still hold, so call
    // deleteLocalRef() before using the same object for another look-up. After a false answer the
    // info stays blank.
    info = JniMethodInfo();
    if (!classPath || !method || !signature) {
        logAt(LogLevel::kWarning, "JniHelper: look-up without class path, method name or signature");
        return false;
    }
    // Without a VM the look-up goes to the host table. `env`, `classID` and `methodID` then stay
    // unset, and invoke() chooses its route by `host`.
    if (!getJavaVM()) {
        info.host = JniHostTable::getInstance()->find(classPath, method, signature);
        if (!info.host) {
            logAt(LogLevel::kWarning, "JniHelper: no host method %s.%s%s", classPath, method, signature);
            return false;
        }
        info.signature = signature;
        return true;
    }
    JNIEnv* env = getEnv();
    if (!env) return false;
    // Every JNI call that can throw is followed by an exception check, found or not.
    jclass found = env->FindClass(classPath);
    if (clearException(env) || !found) {
        if (found) env->DeleteLocalRef(found);
        logAt(LogLevel::kWarning, "JniHelper: class %s not found", classPath);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(found, method, signature);
    if (clearException(env) || !id) {
        env->DeleteLocalRef(found);
        logAt(LogLevel::kWarning, "JniHelper: static method %s.%s%s not found", classPath, method, signature);
        return false;
    }
    info.env = env;
    // This is a local reference: it is valid on this thread only, and ends with deleteLocalRef()
    // or when the native method returns to Java. The info must therefore not be kept for later or
    // passed to another thread.
    info.classID = found;
    info.methodID = id;
    info.signature = signature;
    return true;
}

bool JniHelper::invoke(const JniMethodInfo& info, std::initializer_list<JniArg> args, JniResult result,
                       std::string& out) {
    out.clear();
    // The check comes before either route because JNI does not verify the argument array: a wrong
    // kind or count would be undefined behaviour in the VM.
    if (!JniSignature::fits(info.signature, std::span<const JniArg>(args.begin(), args.size()), result)) {
        logAt(LogLevel::kError, "JniHelper: arguments do not fit the signature %s; not called", info.signature.c_str());
        return false;
    }
    if (info.host) {
        std::string answer = (*info.host)(std::span<const JniArg>(args.begin(), args.size()));
        if (result == JniResult::kString) out = std::move(answer);
        return true;
    }
    JNIEnv* env = info.env;
    if (!env || !info.classID || !info.methodID) {
        logAt(LogLevel::kError, "JniHelper: call without a method found");
        return false;
    }
    // One slot per argument in call order, as the JNI call variants ending in A expect.
    std::vector<jvalue> values(args.size());
    std::vector<jobject> strings;
    bool ready = true;
    size_t i = 0;
    for (const JniArg& arg : args) {
        jvalue& value = values[i++];
        switch (arg.kind) {
            case JniArg::Kind::kString:
                // After one string fails no more are created, but the loop goes on. If the second
                // of three fails, the third stays null, the call is skipped and the first is still
                // released below.
                value.l = ready ? newString(env, arg.textOrEmpty()) : nullptr;
                if (clearException(env) || !value.l) ready = false;
                strings.push_back(value.l);
                break;
            case JniArg::Kind::kInt: value.i = static_cast<jint>(arg.number); break;
            case JniArg::Kind::kLong: value.j = static_cast<jlong>(arg.number); break;
            case JniArg::Kind::kBoolean: value.z = arg.number ? JNI_TRUE : JNI_FALSE; break;
        }
    }
    bool called = false;
    if (ready) {
        jstring answer = nullptr;
        if (result == JniResult::kVoid) {
            env->CallStaticVoidMethodA(info.classID, info.methodID, values.data());
        } else {
            answer = static_cast<jstring>(env->CallStaticObjectMethodA(info.classID, info.methodID, values.data()));
        }
        // The exception is cleared before the answer is read, because toUtf8() makes JNI calls
        // itself. A null answer without an exception counts as a successful call and leaves `out`
        // empty.
        called = !clearException(env);
        if (!called) logAt(LogLevel::kWarning, "JniHelper: the Java method %s threw", info.signature.c_str());
        if (called && answer) out = toUtf8(env, answer);
        if (answer) env->DeleteLocalRef(answer);
    } else {
        logAt(LogLevel::kError, "JniHelper: cannot make a Java string; not called");
    }
    // Native threads that do not return to Java get no automatic release of local references, so
    // these would pile up with each call.
    for (jobject s : strings) {
        if (s) env->DeleteLocalRef(s);
    }
    return called;
}

bool JniHelper::callStaticVoidMethod(const JniMethodInfo& info, std::initializer_list<JniArg> args) {
    std::string unused;
    return invoke(info, args, JniResult::kVoid, unused);
}

// An empty result may mean a refused call, a Java exception, a null answer or a genuinely empty
// string.
std::string JniHelper::callStaticStringMethod(const JniMethodInfo& info, std::initializer_list<JniArg> args) {
    std::string out;
    invoke(info, args, JniResult::kString, out);
    return out;
}

void JniHelper::deleteLocalRef(JniMethodInfo& info) {
    // Must run on the thread that did the look-up. The reset makes a second call do nothing, and
    // an info from the host table has no reference to release.
    if (info.env && info.classID) info.env->DeleteLocalRef(info.classID);
    info = JniMethodInfo();
}

jstring JniHelper::newString(JNIEnv* env, std::string_view utf8) {
    if (!env) return nullptr;
    // Goes through UTF-16 because NewStringUTF expects Java's modified UTF-8, which encodes
    // characters beyond U+FFFF differently. U+1F600, four bytes in UTF-8, becomes two units, and
    // the length passed counts units.
    const std::u16string units = utf8ToUtf16(utf8);
    if (units.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The result is a new local reference that the caller must delete. It is null on failure,
    // possibly with an exception pending, which invoke() clears.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    if (clearException(env) || length <= 0) return {};
    std::u16string units(static_cast<size_t>(length), u'\0');
    // Copies the units into our own buffer, so there is nothing to release afterwards, unlike with
    // GetStringChars.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    if (clearException(env)) return {};
    return utf16ToUtf8(units);
}

}  // namespace stage
