#pragma once

// The play screen's requests to the Java side, static calls of
// "com/tav/dorrik/KedJNI" that take nothing and answer nothing. Without that
// class or method they do nothing (the bridge logs one line). Main thread.
class JNIUtils {
public:
    // Asks the Java side to share the game (it picks up the screenshot saved
    // just before as "qorvandel.png" in the writable folder).
    static void shareFacebook();
    // Asks the Java side for a full-screen advert.
    static void showAdsFull();
};
