// The phone's own dialogs through the Java bridge; the desktop gallery draws
// them in its window (InWindowDialog), the page in the page, so the frames go
// on while a question waits. A dialog is fire and forget: its answer comes
// back a frame later through the native callback, which this screen hears as
// CDialog's answer listener. Toasts go the same way.
#include <deque>
#include <string>

#include "ExampleScreen.h"
#include "Examples.h"
#include "GUI/BaseButton.h"
#include "GUI/BubbleBehavior.h"
#include "GUI/Image.h"
#include "GUI/LabelBM.h"
#include "InWindowDialog.h"
#include "Platform/CDialog.h"

namespace {

enum : int { kYesNoId = 10, kOkId, kLongToastId, kShortToastId };
// The ids our questions carry to the Java side and back; CDialog's own
// canned dialogs use 0 to 3.
constexpr int kQuestion = 20;
constexpr int kNotice = 21;
constexpr size_t kLogLines = 6;

class DialogsExample : public ExampleScreen, public DialogAnswerListener {
public:
    DialogsExample() : ExampleScreen("Dialogs", "the answers come back a frame later") {}
    ~DialogsExample() override {
        if (CDialog::shared()->getAnswerListener() == this) CDialog::shared()->setAnswerListener(nullptr);
    }

    void build() override {
        CDialog::shared()->setAnswerListener(this);
        // The question sits in the middle, where the scripted taps of a headless run land.
        plate(kOkId, "OK", middle.y + 80, "gallery/plate.png");
        plate(kYesNoId, "yes / no", middle.y, "gallery/plate.png");
        plate(kLongToastId, "long toast", middle.y - 80, "gallery/plate.png");
        plate(kShortToastId, "short toast", middle.y - 160, "gallery/plate.png");
        log = addLabelBM("", 0, 0, kFontNormal60, stage::Color3B{230, 236, 250}, 440);
        log->setScale(0.8f);
        log->setPos(middle.x, win.height - 175);
        note("asked nothing yet");
    }

    void onButton(int id) override {
        CDialog* dialog = CDialog::shared();
        switch (id) {
            case kYesNoId:
                ++asked;
                note("asked question " + std::to_string(asked));
                dialog->showYesNoDialog(kQuestion, "Gallery", "Is the ball still bouncing?", "Yes", "No");
                break;
            case kOkId:
                note("told a notice");
                dialog->showOKDialog(kNotice, "Gallery", "This is a notice with one button.", "OK");
                break;
            case kLongToastId: dialog->showToastWithLongTime("a long toast, through the Java bridge"); break;
            case kShortToastId: dialog->showToastWithShortTime("a short toast"); break;
        }
    }

    void onDialogAnswer(int id, int button) override {
        ++answers;
        if (id == kQuestion) {
            const bool yes = button == CDialog::kButtonPositive;
            note(std::string("question ") + std::to_string(asked) + ": " + (yes ? "yes" : "no"));
            CDialog::shared()->showToastWithShortTime(yes ? "you said yes" : "you said no");
        } else if (id == kNotice) {
            note("notice: OK");
        }
    }

    void appendReport(std::string& json) const override {
        json += ",\"asked\":" + std::to_string(asked) + ",\"answers\":" + std::to_string(answers) +
                ",\"last\":" + textJson(lines.empty() ? "" : lines.back()) + ",\"yesNo\":" + centreJson(yesNo) +
                ",\"ok\":" + centreJson(ok);
        // The dialog drawn in the window (never open in the page): whether it waits, and where its buttons are.
        const InWindowDialog* dialog = InWindowDialog::shared();
        const BaseButton* first = dialog->isOpen() ? dialog->getFirstButton() : nullptr;
        const BaseButton* second = dialog->getSecondButton();
        json += ",\"dialog\":{\"open\":" + std::string(dialog->isOpen() ? "true" : "false") +
                ",\"message\":" + textJson(dialog->isOpen() ? dialog->getMessage() : "") +
                ",\"first\":" + centreJson(first ? first->getImage() : nullptr) +
                ",\"second\":" + centreJson(second ? second->getImage() : nullptr) + "}";
    }

private:
    void plate(int id, const char* text, float y, const char* picture) {
        BaseButton* button = addButton(id, picture, new BubbleBehavior(), nullptr);
        if (id == kYesNoId) yesNo = button->getImage();
        if (id == kOkId) ok = button->getImage();
        button->setPosition(middle.x, y);
        button->setText(text, kFontOutline60, stage::Point(0, 0));
    }

    void note(const std::string& line) {
        lines.push_back(line);
        if (lines.size() > kLogLines) lines.pop_front();
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        log->setText(text.c_str());
    }

    LabelBM* log = nullptr;
    std::deque<std::string> lines;
    int asked = 0;
    int answers = 0;
    const stage::Node* yesNo = nullptr;  // the yes/no plate's picture
    const stage::Node* ok = nullptr;     // the OK plate's picture
};

}  // namespace

BaseGUI* makeDialogsExample() { return new DialogsExample(); }
