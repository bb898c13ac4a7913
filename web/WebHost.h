#pragma once

#include <string>

// The browser's stand-in for the app's Java side, registered with the bridge's
// host table (no Java VM runs in a page):
// - com/tav/tobble/UtilityHelper: yes/no and OK dialogs drawn by the page over
//   the game (never the browser's blocking boxes), whose answer (button 1
//   positive, 0 negative) reaches nativeOnFinishDialog on the main thread in a
//   later frame; toasts as the game's own Toast; links in a new tab, http and
//   https only.
// - com/tav/jni/JNIConnection.getIMEI: DesktopDeviceId of the writable folder
//   (random, kept in the browser's storage with the settings).
// - com/tav/dorrik/KedJNI: the share offers the screenshot through the
//   browser's share sheet where it takes files, else as a download of the PNG;
//   the advert shows nothing and logs that it was asked for.
// Main thread.
class WebHost {
public:
    // Registers every method above (again: replaces them).
    static void install();
    // The page's answer to dialog `id`: index `button` of the buttons shown
    // (0 is the positive one). Queued for the start of the next frame.
    static void answerDialog(int id, int button);
};
