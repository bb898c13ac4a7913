#pragma once

#include "GUI/BaseGUI.h"

// The splash screen the app shows first: a full-screen picture that fades out
// over 1.5 s into the play field's night sky, after which the play screen
// takes over. Owned by GUIManager.
class GUILoading : public BaseGUI {
public:
    static constexpr const char* kPicture = "SplashScreenImage.jpg";
    static constexpr float kWaitSeconds = 0.1f;
    static constexpr float kFadeSeconds = 1.5f;

    // Enters as a running node (so its actions run and the back key reaches it)
    // and turns the back key on. The creator owns the one reference.
    GUILoading();
    ~GUILoading() override;

    // Logs "INIT GUI LOADING *** " and (re)starts the screen's one action: wait
    // 0.1 s, then callBackSplash. Only once the screen has a parent: entering
    // from the constructor does not start the splash.
    void initGUI() override;
    // Adds the picture, fills the screen with it and fades it out over 1.5 s,
    // then callbackCompleteEndGame. Once: later calls do nothing.
    void callBackSplash();
    // Empties the screen stack, then shows the play screen on layer 2 with its backdrop.
    static void callbackCompleteEndGame();

    // The splash picture once callBackSplash has run, else null.
    Image* getSplashImage() const { return splashImage; }

private:
    Image* splashImage = nullptr;  // a child of the screen
};
