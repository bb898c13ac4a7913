#pragma once

#include "GUI/BaseGUI.h"

// A loading screen with empty hooks; the game does not use it.
class Loading : public BaseGUI {
public:
    Loading() = default;
    ~Loading() override = default;

    // Each does nothing.
    void initGUI() override {}
    void showLoadingScreen() {}
    void hideLoadingScreen() {}
    void startLoading() {}
    void onLoadingComplete() {}
};
