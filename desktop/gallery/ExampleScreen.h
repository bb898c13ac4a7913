#pragma once

#include <string>

#include "GUI/BaseGUI.h"

namespace stage {
class LayerColor;
}

// The frame every example shares: a title and a one-line hint at the top,
// and a back button to the menu at the top left. (The backdrop is the
// gallery's, on the bottom layer, so that bursts on layer 1 show.) An example builds
// its own widgets in build() and answers its own buttons in onButton().
class ExampleScreen : public BaseGUI {
public:
    // The back button's id; examples use ids above it.
    static constexpr int kBackId = 1;

    ExampleScreen(std::string title, std::string hint);

    void initGUI() override;
    void onButtonRelease(int id, stage::Touch* touch) override;
    // The back key goes back to the menu, as the back button does; while an
    // in-window dialog is open it answers that dialog instead.
    void keyBackClicked() override;
    // Appends the example's own figures for a run report, as `,"key":value`
    // pairs (JSON values; nothing by default).
    virtual void appendReport(std::string& json) const {}

protected:
    // Makes the example's widgets (called once, from initGUI).
    virtual void build() = 0;
    // A button of the example was released.
    virtual void onButton(int id) {}
    // Replaces the hint line.
    void setHint(const std::string& text);
    // For reports: the centre of `node`'s content in window pixels (top-left
    // origin) as "[x,y]", or "null" for no node; `text` as a JSON string.
    static std::string centreJson(const stage::Node* node);
    static std::string textJson(const std::string& text);

    // The visible size and the middle of the screen, in design units.
    stage::Size win;
    stage::Point middle;

private:
    std::string title;
    std::string hint;
    LabelBM* hintLabel = nullptr;
};
