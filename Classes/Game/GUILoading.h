#pragma once

#include <cstdint>

#include "GUI/BaseGUI.h"

// The splash screen the app shows first: a full-screen picture with a hint
// line in the player's language under it, both fading out over 1.5 s into the
// play field's night sky, after which the play screen takes over. Owned by
// GUIManager.
class GUILoading : public BaseGUI {
public:
    static constexpr const char* kPicture = "SplashScreenImage.jpg";
    static constexpr float kWaitSeconds = 0.1f;
    static constexpr float kFadeSeconds = 1.5f;
    // The hint: its scale (the play screen's labels are at 1), its height as a
    // fraction of the screen's, its opacity.
    static constexpr float kHintScale = 0.8f;
    static constexpr float kHintHeightFraction = 0.0875f;
    static constexpr uint8_t kHintOpacity = 191;

    // Enters as a running node (so its actions run and the back key reaches it)
    // and turns the back key on. The creator owns the one reference.
    GUILoading();
    ~GUILoading() override;

    // Logs "INIT GUI LOADING *** " and (re)starts the screen's one action: wait
    // 0.1 s, then callBackSplash. Only once the screen has a parent: entering
    // from the constructor does not start the splash.
    void initGUI() override;
    // Adds the picture, fills the screen with it, puts the hint near the
    // bottom and fades both out over 1.5 s, then callbackCompleteEndGame.
    // Once: later calls do nothing.
    void callBackSplash();
    // Empties the screen stack, then shows the play screen on layer 2 with its
    // backdrop, and drops the splash picture (dropPicture).
    static void callbackCompleteEndGame();
    // Takes the picture off the screen and its texture out of the cache, so
    // its memory goes once the splash is over; the screen stays splashed.
    void dropPicture();

    // The splash picture from callBackSplash until it is dropped, else null.
    Image* getSplashImage() const { return splashImage; }
    // Fills the new visible size with the picture and its sky; keeps the hint centred.
    void onScreenResized();
    // The hint line once callBackSplash has run, else null.
    LabelBM* getHint() const { return hint; }

private:
    Image* splashImage = nullptr;  // a child of the screen
    Image* sky = nullptr;          // a child of the screen, behind the picture
    LabelBM* hint = nullptr;       // a child of the screen
    bool splashed = false;         // callBackSplash has run
};
