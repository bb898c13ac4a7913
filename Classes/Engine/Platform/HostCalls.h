#pragma once

#include <span>
#include <string>

#include "jni/JniHostTable.h"

// The Java-side calls that a host without a Java VM answers itself (the
// desktop, the browser), one handler each; toasts are the game's own Toast on
// every host. Main thread.
struct HostCalls {
    static constexpr float kLongToastSeconds = 3.5f;
    static constexpr float kShortToastSeconds = 2.0f;

    // Opens an http or https link through the platform's URL opener; any other
    // link is refused with a log line.
    static std::string openLinkOnPlatform(std::span<const stage::JniArg> args);
    // The random device id kept in the writable folder (never a hardware serial).
    static std::string deviceIdOfWritableFolder(std::span<const stage::JniArg> args);

    stage::JniHostMethod showYesNoDialog;
    stage::JniHostMethod showOkDialog;
    stage::JniHostMethod openLink = openLinkOnPlatform;
    stage::JniHostMethod getIMEI = deviceIdOfWritableFolder;
    stage::JniHostMethod shareFacebook;
    stage::JniHostMethod showAdsFull;

    // Attaches the main-thread queue and registers every call above with the
    // bridge's host table, with the two toasts (again: replaces them).
    void install() const;
};
