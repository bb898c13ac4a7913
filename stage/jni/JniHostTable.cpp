/*
 * Stores native functions that answer for static Java methods, in a map from class path to a
 * second map keyed by method name joined with signature.
 */
#include "jni/JniHostTable.h"

namespace stage {

JniHostTable* JniHostTable::getInstance() {
    // Never deleted, so the table stays usable while static objects are being destroyed.
    static JniHostTable* table = new JniHostTable();
    return table;
}

void JniHostTable::add(const std::string& classPath, const std::string& method, const std::string& signature,
                       JniHostMethod function) {
    if (!function) {
        remove(classPath, method, signature);
        return;
    }
    // The joined key keeps overloads apart: "show" with "(I)V" is stored as "show(I)V", beside
    // "show(J)V".
    _methods[classPath][method + signature] = std::make_shared<const JniHostMethod>(std::move(function));
}

void JniHostTable::remove(const std::string& classPath, const std::string& method, const std::string& signature) {
    auto owner = _methods.find(classPath);
    if (owner == _methods.end()) return;
    owner->second.erase(method + signature);
    // An emptied class entry has to go, since hasClass and getClassCount look at the outer map
    // alone.
    if (owner->second.empty()) _methods.erase(owner);
}

void JniHostTable::removeClass(const std::string& classPath) { _methods.erase(classPath); }

void JniHostTable::clear() { _methods.clear(); }

std::shared_ptr<const JniHostMethod> JniHostTable::find(const std::string& classPath, const std::string& method,
                                                        const std::string& signature) const {
    auto owner = _methods.find(classPath);
    if (owner == _methods.end()) return nullptr;
    auto found = owner->second.find(method + signature);
    return found == owner->second.end() ? nullptr : found->second;
}

bool JniHostTable::hasClass(const std::string& classPath) const { return _methods.count(classPath) != 0; }

}  // namespace stage
