/*
 * Walks a method signature from left to right, checking each parameter against the argument at the
 * same position, and then checks the answer type.
 */
#include "jni/JniSignature.h"

namespace stage {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

}  // namespace

bool JniSignature::fits(std::string_view signature, std::span<const JniArg> args, JniResult result) {
    if (signature.empty() || signature.front() != '(') return false;
    size_t at = 1;
    size_t index = 0;
    while (at < signature.size() && signature[at] != ')') {
        if (index >= args.size()) return false;
        JniArg::Kind wanted;
        // substr clips at the end of the text, so a cut-off type name simply compares unequal.
        if (signature.substr(at, kStringType.size()) == kStringType) {
            wanted = JniArg::Kind::kString;
            at += kStringType.size();
        } else if (signature[at] == 'I') {
            wanted = JniArg::Kind::kInt;
            ++at;
        } else if (signature[at] == 'J') {
            wanted = JniArg::Kind::kLong;
            ++at;
        } else if (signature[at] == 'Z') {
            wanted = JniArg::Kind::kBoolean;
            ++at;
        } else {
            return false;
        }
        if (args[index].kind != wanted) return false;
        ++index;
    }
    // For "(Ljava/lang/String;J)V" the position goes 1, 19, 20 and stops on ')', leaving "V";
    // without a ')' it runs off the end and fails here.
    if (at >= signature.size() || index != args.size()) return false;
    const std::string_view answer = signature.substr(at + 1);
    return result == JniResult::kVoid ? answer == "V" : answer == kStringType;
}

}  // namespace stage
