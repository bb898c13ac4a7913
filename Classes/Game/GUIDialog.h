#pragma once

#include <cstdint>
#include <string>

#include "GUI/BaseGUI.h"

// The modal message box of the game: a panel with a message and one or two
// buttons, each of which closes the dialog and then runs its call-back. It
// pops in over whatever is shown, on layer 2 above the screens. Owned by GUIManager.
class GUIDialog : public BaseGUI {
public:
    using Callback = void (*)();

    static constexpr const char* kPanel = "bgDialog.png";
    static constexpr const char* kOkPicture = "btnOk.png";
    static constexpr const char* kCancelPicture = "btnCancel.png";
    static constexpr int kOkId = 1;
    static constexpr int kCancelId = 2;
    // Another id that answers as the first button (no button carries it here).
    static constexpr int kOkAltId = 3;
    static constexpr uint8_t kFogStartOpacity = 10;
    static constexpr uint8_t kFogOpacity = 150;
    static constexpr float kFogFadeSeconds = 0.75f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kPopStartScale = 0.2f;
    static constexpr float kMessageScale = 1.3f;
    // How much of a button's width its label may take.
    static constexpr float kButtonLabelFill = 0.82f;

    // Built on the first show. The creator owns the one reference.
    GUIDialog();
    ~GUIDialog() override;

    using BaseGUI::showGUI;
    // Builds the widgets: the panel, the two buttons and the message in `content`.
    void initGUI() override;
    // Builds the fog and the widgets now if they are not built, so the first show does not
    // build them inside its frame. Shows nothing.
    void prepare();
    // Shows `text` with the first button (picture okPicture, or kOkPicture when
    // null) calling `ok` and, unless `single`, the second (cancelPicture or
    // kCancelPicture) calling `cancel`; pushes the dialog on the screen stack and
    // pops it in. A button with a label (okLabel, cancelLabel; null: none) shows
    // it over its picture, shrunk to fit. A dialog already shown is taken off
    // the stack first, so it is there once with the new text and call-backs.
    void showGUI(const char* text, Callback ok, bool single, Callback cancel, const char* okPicture,
                 const char* cancelPicture, const char* okLabel = nullptr, const char* cancelLabel = nullptr);
    // Centres the panel on the new visible size, shrunk to the safe area when it is smaller.
    void onScreenResized();
    // The content's scale once popped in: 1, or less when the safe area is smaller than the panel.
    float getFitScale() const { return fitScale; }
    // Closes the dialog (pops the screen stack), then the button's call-back, if set.
    void onButtonRelease(int id, stage::Touch* touch) override;
    // Clears both call-backs; nothing calls it.
    void onHideGUI();

    LabelBM* lbMessage = nullptr;  // in content
    Callback okCallback = nullptr;
    Callback cancelCallback = nullptr;
    BaseButton* btnOk = nullptr;      // registered under 1, owned by the screen
    BaseButton* btnCancel = nullptr;  // registered under 2, owned by the screen
    stage::Node* content = nullptr;   // child of the dialog: panel, buttons, message
    LabelBM* okText = nullptr;        // in content: the first button's words
    LabelBM* cancelText = nullptr;    // in content: the second button's words

private:
    // Places the panel, buttons and message for the visible size and safe area.
    void layOut();
    // The buttons' x: one centred, or two spread over the panel.
    void placeButtons(float width);
    // The words over a button's plate (hidden when `text` is null), shrunk to fit it.
    void setButtonLabel(LabelBM* label, const BaseButton* button, const char* text);

    bool single = false;
    float fitScale = 1;
};
