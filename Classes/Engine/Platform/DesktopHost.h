#pragma once

#include <functional>
#include <string>

#include "HostCalls.h"

// The desktop's stand-in for the app's Java side, registered with the bridge's
// host table (used when no Java VM is attached):
// - com/tav/tobble/UtilityHelper: yes/no and OK dialogs as the platform's
//   message boxes, whose answer (button 1 positive, 0 negative) reaches
//   nativeOnFinishDialog on the main thread in a later frame; a box that cannot
//   be shown answers nothing and logs it. (A platform box holds the frame loop
//   until it is answered: the desktop programs register dialogs drawn in their
//   window over these two.) Toasts as the game's own Toast
//   (3.5 s long, 2 s short); links through the platform's URL opener, http and
//   https only.
// - com/tav/jni/JNIConnection.getIMEI: DesktopDeviceId of the writable folder.
// - com/tav/dorrik/KedJNI: the share tells where the screenshot was saved in a
//   long toast (the game goes on); the advert shows nothing and logs that it
//   was asked for.
// Main thread.
class DesktopHost {
public:
    static constexpr float kLongToastSeconds = HostCalls::kLongToastSeconds;
    static constexpr float kShortToastSeconds = HostCalls::kShortToastSeconds;
    static constexpr const char* kScreenshotFile = "qorvandel.png";

    // The share's words, in the current language, asked for at each share and
    // followed by the screenshot's name: `saved` when the file is there,
    // `missing` when it is not. The game supplies them at set-up; one left
    // empty gives the empty text.
    struct ShareWords {
        std::function<std::string()> saved;
        std::function<std::string()> missing;
    };

    // Registers every method above (again: replaces them), the share speaking `words`.
    static void install(ShareWords words);
    // Removes the three classes from the host table.
    static void uninstall();
    // What the share says for a screenshot at `path`, in the current language.
    static std::string shareMessage(const std::string& path);
    // The same for the screenshot at `path`, naming it `shownAs` (the toast
    // shows the file's name; the log keeps the path).
    static std::string shareMessage(const std::string& path, const std::string& shownAs);
};
