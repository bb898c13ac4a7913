#pragma once

#include <cstdint>
#include <string>

#include "GUI/BaseGUI.h"

class BaseButton;
class Image;
class LabelBM;

// The phone's yes/no and OK dialogs drawn in the desktop program's own window
// (the game's and the gallery's), made of the toolkit's widgets: a dimmed backdrop that takes every touch, a panel
// with the title, the message and one or two buttons. A platform message box
// would hold the frame loop until it is answered; this one is drawn with
// every frame while it waits. A button (or the back key, for the last button)
// closes it, and the answer reaches CDialog through the native callback at the
// start of the next frame, as the phone's answer would. One dialog at a time:
// a new question takes the place of the open one, which answers nothing.
// The engine's message box is drawn by it as well (notify), as a notice that
// answers nobody. Shown on layer 2 above the screens. Main thread.
class InWindowDialog : public BaseGUI {
public:
    static constexpr int kFirstButtonId = 1;
    static constexpr int kSecondButtonId = 2;
    static constexpr const char* kPanelPicture = "bgDialog.png";
    static constexpr const char* kFirstPlate = "btnNewGame.png";
    static constexpr const char* kSecondPlate = "btnShare1.png";
    static constexpr const char* kNoticeButton = "OK";
    // Above every screen of layer 2.
    static constexpr int kZOrder = 100;

    // The one dialog, made on first use; purgeShared drops it (closing it first).
    static InWindowDialog* shared();
    static void purgeShared();
    // The dialog when it is made and open, else null (makes nothing).
    static InWindowDialog* openOne();
    // Registers the Java side's yes/no and OK dialogs with the bridge's host
    // table as this dialog (in place of the platform's message boxes).
    static void installAsDialogHost();

    // Shows `title` (may be empty), `message` and one button (`second` null)
    // or two, for the Java dialog `id`. Replaces the open dialog, if any.
    void ask(int64_t id, const char* title, const char* message, const char* first, const char* second);
    // Shows `title` and `message` with one button that closes it and answers
    // nobody, as the engine's message box. False, showing nothing, while a
    // question waits for its answer (the notice must not take its place) or
    // while the dialog is being built (a picture of its own is missing).
    bool notify(const char* title, const char* message);
    // Whether a dialog is waiting for its answer.
    bool isOpen() const { return isShown(); }
    // Closes the open dialog with the answer of its last button, as the back
    // key or a box's Escape does; nothing when none is open.
    void cancel();
    // The buttons shown (null when hidden), for reports and tests.
    const BaseButton* getFirstButton() const { return first; }
    const BaseButton* getSecondButton() const { return isOpen() && twoButtons ? second : nullptr; }
    const std::string& getMessage() const { return messageText; }

    void initGUI() override;
    // Takes touches ahead of the screens under it (they share the toolkit's
    // priority, and the first added would hear first), so it is modal.
    void onEnter() override;
    void onButtonRelease(int id, stage::Touch* touch) override;

private:
    InWindowDialog() = default;
    // Closes the dialog; `index` 0 is the first button, 1 the second.
    void answer(int index);
    void showPanel(const char* title, const char* message, const char* first, const char* second);
    void layOut();

    int64_t dialogId = 0;
    bool twoButtons = false;
    bool notice = false;    // the open dialog is a notice: its answer goes nowhere
    bool building = false;  // inside the first showGUI, which builds the widgets
    std::string messageText;
    Image* panel = nullptr;
    LabelBM* title = nullptr;
    LabelBM* message = nullptr;
    BaseButton* first = nullptr;   // registered under kFirstButtonId, owned by the screen
    BaseButton* second = nullptr;  // registered under kSecondButtonId, owned by the screen
};
