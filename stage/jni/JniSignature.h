#pragma once

#include <span>
#include <string_view>

#include "jni/JniArg.h"

namespace stage {

// What a static call answers: nothing or a java.lang.String.
enum class JniResult { kVoid, kString };

// Reads JNI method signatures such as "(Ljava/lang/String;J)V".
class JniSignature {
public:
    // Whether `signature` is well formed, takes exactly `args` in order
    // (String, int "I", long "J" and boolean "Z" parameters only) and returns
    // `result` ("V" or "Ljava/lang/String;"). Anything else, other parameter
    // types included, does not fit: the bridge has no way to pass it safely.
    static bool fits(std::string_view signature, std::span<const JniArg> args, JniResult result);
};

}  // namespace stage
