#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "jni/JniArg.h"

namespace stage {

// A static Java method served natively. Gets the call's arguments (already
// checked against the signature) and returns the String result as UTF-8; a
// void method's result is ignored.
using JniHostMethod = std::function<std::string(std::span<const JniArg> args)>;

// The desktop's stand-in for the app's Java classes: the bridge looks methods
// up here, by class path, name and signature, when no Java VM is attached.
// Main thread only.
class JniHostTable {
public:
    static JniHostTable* getInstance();

    // Serves classPath.method with `signature` by `method` (replacing any
    // earlier one of the same three); an empty function removes it.
    void add(const std::string& classPath, const std::string& method, const std::string& signature,
             JniHostMethod function);
    void remove(const std::string& classPath, const std::string& method, const std::string& signature);
    // Removes every method of `classPath`.
    void removeClass(const std::string& classPath);
    void clear();

    // The method served for the three, or null; shared so that a call keeps it
    // alive even if the table changes meanwhile.
    std::shared_ptr<const JniHostMethod> find(const std::string& classPath, const std::string& method,
                                              const std::string& signature) const;
    bool hasClass(const std::string& classPath) const;
    size_t getClassCount() const { return _methods.size(); }

private:
    JniHostTable() = default;

    // Key: class path, then method and signature.
    std::map<std::string, std::map<std::string, std::shared_ptr<const JniHostMethod>>> _methods;
};

}  // namespace stage
