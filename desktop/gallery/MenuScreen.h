#pragma once

#include "ExampleScreen.h"

// The gallery's first screen: one button per example.
class MenuScreen : public BaseGUI {
public:
    void initGUI() override;
    void onButtonRelease(int id, stage::Touch* touch) override;
    // The back key quits the gallery.
    void keyBackClicked() override;

private:
    static constexpr int kFirstExampleId = 10;
};
